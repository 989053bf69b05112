/*
 * Keeps the server's records of connected players, works out which map and position count as a
 * character's current place, and routes warps by portal type. Registration goes through the user
 * handlers first, and the matching event follows only if they report a change. The online update,
 * which the server's timer drives, refreshes party and guild entries in a first pass and sends
 * them in a second. Map id and position share one test, so both come either from the live
 * character or from its respawn data.
 */
#include "network/BaseGameNetworkManager.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/handlers/IServerCharacterHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"

namespace Orvane {
namespace {

// With no map this is false, so GetCurrentMapId answers with the respawn map and
// GetCurrentPosition with the respawn position. Both must keep using this same test: a live
// position paired with a respawn map would put the character at a point that belongs to another
// map. The null check also covers GetCurrentMapId, which dereferences the map once this returns
// true.
bool SavesCurrentPosition(const BaseMapInfo* map) {
    return map && map->SaveCurrentMapPosition() &&
           GameInstance::Singleton()->currentPositionSaveMode != CurrentPositionSaveMode::UseRespawnPosition;
}

} // namespace

void BaseGameNetworkManager::RegisterPlayerCharacter(ConnectionId connectionId,
                                                     BasePlayerCharacterEntity* playerCharacter) {
    // Listeners hear of a character only after the handlers have accepted it, so a refused
    // registration raises nothing.
    if (ServerUserHandlers()->AddPlayerCharacter(connectionId, playerCharacter)) {
        onRegisterCharacter.Raise(connectionId, playerCharacter);
    }
}

void BaseGameNetworkManager::UnregisterPlayerCharacter(ConnectionId connectionId) {
    // Storage closes before the character is removed, while the connection still has its entry in
    // the user handlers. It closes even if no character turns out to be registered. Storage
    // handlers may be absent, but the user handlers must be in place.
    if (IServerStorageHandlers* storages = ServerStorageHandlers()) {
        storages->CloseStorage(connectionId);
    }
    if (ServerUserHandlers()->RemovePlayerCharacter(connectionId)) {
        onUnregisterCharacter.Raise(connectionId);
    }
}

void BaseGameNetworkManager::RegisterUserId(ConnectionId connectionId, const std::string& userId) {
    if (ServerUserHandlers()->AddUserId(connectionId, userId)) {
        onRegisterUser.Raise(connectionId, userId);
    }
}

void BaseGameNetworkManager::UnregisterUserId(ConnectionId connectionId) {
    // The event follows the removal and carries just the connection id, so a listener that needs
    // the user id has to remember it from onRegisterUser.
    if (ServerUserHandlers()->RemoveUserId(connectionId)) {
        onUnregisterUser.Raise(connectionId);
    }
}

void BaseGameNetworkManager::UpdateOnlineCharacter(BasePlayerCharacterEntity& playerCharacterEntity) {
    ServerCharacterHandlers()->MarkOnlineCharacter(playerCharacterEntity.Id());
}

// Two passes are needed because members share a party. With A and B in one party, sending inside
// the first loop would give A a list in which B's entry is still the old one.
void BaseGameNetworkManager::UpdateOnlineCharacters() {
    if (!ServerUserHandlers()) {
        return;
    }
    // Nothing is sent until every member's entry is fresh.
    std::vector<std::pair<ConnectionId, PartyDataPtr>> parties;
    std::vector<std::pair<ConnectionId, GuildDataPtr>> guilds;
    for (IPlayerCharacterData* character : ServerUserHandlers()->GetPlayerCharacters()) {
        // Player data that is not a live entity is skipped, since the steps below need an entity.
        auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(character);
        if (!entity) {
            continue;
        }
        UpdateOnlineCharacter(*entity);
        // An id of 0 or less means no party, so no lookup is made. An id whose party isn't found
        // gives null, and the character is then left out of the sending pass.
        if (const PartyDataPtr party =
                entity->PartyId() > 0 ? ServerPartyHandlers()->TryGetParty(entity->PartyId()) : nullptr) {
            party->UpdateMember(*entity);
            parties.emplace_back(entity->ConnectionId(), party);
        }
        if (const GuildDataPtr guild = entity->GuildId() > 0 && ServerGuildHandlers()
                                           ? ServerGuildHandlers()->TryGetGuild(entity->GuildId())
                                           : nullptr) {
            guild->UpdateMember(*entity);
            guilds.emplace_back(entity->ConnectionId(), guild);
        }
    }
    // The list holds one pair per character, not per party: three online members of one party lead
    // to three messages, one to each connection.
    for (const auto& [connectionId, party] : parties) {
        SendUpdatePartyMembersToOne(*ServerGameMessageHandlers(), connectionId, *party);
    }
    for (const auto& [connectionId, guild] : guilds) {
        SendUpdateGuildMembersToOne(*ServerGameMessageHandlers(), connectionId, *guild);
    }
}

// A character that is already warping is turned down, so a second warp can't start on top of the
// first. Null is allowed and gives false.
bool BaseGameNetworkManager::CanWarpCharacter(const BasePlayerCharacterEntity* playerCharacterEntity) const {
    return IsServer() && playerCharacterEntity && !playerCharacterEntity->IsWarping();
}

// At this level no warp is refused, whatever the character, the map or the portal type.
UITextKeys BaseGameNetworkManager::WarpRefusal(const BasePlayerCharacterEntity&, const std::string&,
                                               WarpPortalType) const {
    return UITextKeys::NONE;
}

std::string BaseGameNetworkManager::GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    return SavesCurrentPosition(MapOfCharacters()) ? MapOfCharacters()->Id() : playerCharacterEntity.RespawnMapName();
}

// Takes x and z from the owner object and y from the movement transform. With the owner at (10,
// 2.5, 4) and the movement transform at height 1, the result is (10, 1, 4).
Vector3 BaseGameNetworkManager::GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (!SavesCurrentPosition(MapOfCharacters())) {
        return playerCharacterEntity.RespawnPosition();
    }
    // A rider sits above the ground that the vehicle stands on.
    Vector3 position = playerCharacterEntity.Owner().Position();
    position.y = playerCharacterEntity.MovementTransform()->Position().y;
    return position;
}

void BaseGameNetworkManager::SetCurrentPosition(BasePlayerCharacterEntity& playerCharacterEntity, Vector3 position) {
    playerCharacterEntity.Teleport(position, Math::LookRotation(-playerCharacterEntity.MovementTransform()->Forward()),
                                   true);
}

void BaseGameNetworkManager::WarpCharacter(WarpPortalType warpPortalType,
                                           BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                           Vector3 position, bool overrideRotation, Vector3 rotation) {
    // A portal type other than these two matches neither branch, so the character stays where it
    // is and the caller gets no signal.
    if (warpPortalType == WarpPortalType::Default) {
        WarpCharacter(playerCharacterEntity, mapName, position, overrideRotation, rotation);
    } else if (warpPortalType == WarpPortalType::EnterInstance) {
        WarpCharacterToInstance(playerCharacterEntity, mapName, position, overrideRotation, rotation);
    }
}

void BaseGameNetworkManager::WarpPaidCharacter(WarpPortalType warpPortalType,
                                               BasePlayerCharacterEntity* playerCharacterEntity,
                                               const std::string& mapName, Vector3 position, bool overrideRotation,
                                               Vector3 rotation, Payment) {
    WarpCharacter(warpPortalType, playerCharacterEntity, mapName, position, overrideRotation, rotation);
}

} // namespace Orvane
