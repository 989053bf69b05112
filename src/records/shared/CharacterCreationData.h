#pragma once

#include "records/PlayerCharacterData.h"

namespace Orvane {

/// The characters and factions that a player may choose from, and the templates that new characters are copied from.
struct CharacterCreationData {
    /// By entity id, and then by the data id of the class.
    Engine::OrderedMap<int32_t, Engine::OrderedMap<int32_t, PlayerCharacterDataPtr>> availableCharacters;
    std::vector<int32_t> availableFactionIds;

    bool CanCreateCharacter(int32_t dataId, int32_t entityId, int32_t factionId) const;

    // Each throws std::out_of_range for a character that is not offered.
    PlayerCharacterDataPtr GetCreateCharacterData(std::string id, std::string userId, std::string characterName,
                                                  int32_t dataId, int32_t entityId, int32_t factionId) const;
    void SetCreateCharacterData(PlayerCharacterData& data, std::string id, std::string userId,
                                std::string characterName, int32_t dataId, int32_t entityId, int32_t factionId) const;
};

} // namespace Orvane
