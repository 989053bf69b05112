/*
 * Draws ids for new characters and map spawn requests, and checks a player's choices against the
 * loaded game data before a character is made from them.
 */
#include "mmo/servers/CentralServerDataManager.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {

std::string CentralServerDataManager::GenerateCharacterId() {
    return GenericUtils::GetUniqueId(ID_LENGTH);
}

std::string CentralServerDataManager::GenerateMapSpawnRequestId() {
    return GenericUtils::GetUniqueId(ID_LENGTH);
}

// The class and the entity are each looked up on their own; whether the two belong together is not
// tested.
bool CentralServerDataManager::CanCreateCharacter(int32_t dataId, int32_t entityId, int32_t factionId) {
    if (!GameInstance::PlayerCharacters.contains(dataId) || !GameInstance::PlayerCharacterEntities.contains(entityId)) {
        return false;
    }
    // A game without factions accepts any factionId, even an unknown one. As soon as one faction
    // exists, the id must name an entry that is not null and not locked.
    if (GameInstance::Factions.empty()) {
        return true;
    }
    const auto faction = GameInstance::Factions.find(factionId);
    return faction != GameInstance::Factions.end() && faction->second && !faction->second->IsLocked();
}

void CentralServerDataManager::SetNewPlayerCharacterData(IPlayerCharacterData& playerCharacterData,
                                                         const std::string& characterName, int32_t dataId,
                                                         int32_t entityId, int32_t factionId) {
    PlayerCharacterDataExtensions::SetNewPlayerCharacterData(playerCharacterData, characterName, dataId, entityId,
                                                             factionId);
}

} // namespace Orvane::MMO
