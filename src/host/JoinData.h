#pragma once

#include "records/PlayerCharacterData.h"

namespace Orvane {

/// What a player brings to a host from the player's own device.
struct JoinData : Engine::WireRecord<JoinData> {
    PlayerCharacterDataPtr character;
    /// The id of each is its summon's index, "_" and its own.
    std::vector<CharacterBuffPtr> summonBuffs;
    std::vector<CharacterItemPtr> storageItems;

    void Transfer(auto& wire) { wire.Values(character, summonBuffs, storageItems); }
};

} // namespace Orvane
