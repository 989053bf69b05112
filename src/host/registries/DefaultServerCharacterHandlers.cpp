/*
 * Answers how long ago a character was last marked online, and sends a respawning character to its
 * respawn point. The marks live in memory alone, from MarkOnlineCharacter until
 * ClearOnlineCharacters.
 */
#include "host/registries/DefaultServerCharacterHandlers.h"

#include "combat/rules/BaseGameplayRule.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void DefaultServerCharacterHandlers::HandleRequestOnlineCharacter(MessageContext& messageHandler) {
    const auto characterId = messageHandler.reader.Read<std::string>();
    // A character without a mark gets no reply at all. Otherwise the age is cut to whole seconds:
    // marked at 100.0 and asked at 107.9, it is 7.
    if (const double* mark = Find(_onlineMarks, characterId)) {
        Server().Send(messageHandler.connectionId, {}, GameNetworkingConsts::NotifyOnlineCharacter, characterId,
                      static_cast<int32_t>(Time::UnscaledNow() - *mark));
    }
}

void DefaultServerCharacterHandlers::MarkOnlineCharacter(const std::string& characterId) {
    if (!characterId.empty()) {
        _onlineMarks[characterId] = Time::UnscaledNow();
    }
}

void DefaultServerCharacterHandlers::ClearOnlineCharacters() {
    _onlineMarks.clear();
}

void DefaultServerCharacterHandlers::Respawn(int option, IPlayerCharacterData& playerCharacter) {
    GameInstance::Singleton()->gameplayRule->OnCharacterRespawn(playerCharacter);
    const BaseMapInfo* map = BaseGameNetworkManager::CurrentMapInfo();
    // Without a current map, the respawn place stored in the character itself is used.
    const RespawnPoint point =
        map ? map->GetRespawnPoint(playerCharacter)
            : RespawnPoint{.mapName = playerCharacter.RespawnMapName(), .position = playerCharacter.RespawnPosition()};
    if (auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(&playerCharacter)) {
        // A live entity is warped and then told of its respawn. A bare record has nothing to move,
        // so only its map and position are written.
        BaseGameNetworkManager::Singleton()->WarpCharacter(point.portalType, entity, point.mapName, point.position,
                                                           point.overrideRotation, point.rotation);
        entity->OnRespawn();
    } else {
        playerCharacter.SetCurrentMapName(point.mapName);
        playerCharacter.SetCurrentPosition(point.position);
    }
}

} // namespace Orvane
