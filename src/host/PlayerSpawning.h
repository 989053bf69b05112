#pragma once

#include "network/BaseGameNetworkManager.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "records/PlayerCharacterData.h"

namespace Orvane {

/// What a server knows of a joining character besides its own record.
struct JoiningCharacter {
    /// Zero for a player, more for a game master.
    uint8_t userLevel = 0;
    const PartyData* party = nullptr;
    const GuildData* guild = nullptr;
    /// The id of each is its summon's index, "_" and its own.
    std::span<const CharacterBuffPtr> summonBuffs;
};

/// The buffs of the character's summons as they are kept, each with its summon's index, "_" and its own index as id.
std::vector<CharacterBuffPtr> CollectSummonBuffs(std::span<const CharacterSummonPtr> summons);

/// Sets the character's party and guild to those it belongs to here, or to none.
void SetMemberships(PlayerCharacterData& character, const PartyData* party, const GuildData* guild);

/// The same as a host does for every joining player, on whichever server: takes the character's entity from the pool
/// at its place, spawns it for the connection, restores its mount and summons, registers it and sends it its party and
/// guild. The character's template must be known.
BasePlayerCharacterEntity& SpawnJoinedPlayerCharacter(BaseGameNetworkManager& manager,
                                                      Engine::ConnectionId connectionId,
                                                      const PlayerCharacterData& character,
                                                      const JoiningCharacter& joining);

} // namespace Orvane
