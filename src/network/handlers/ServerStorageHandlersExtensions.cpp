/*
 * Converts a character's request into a storage id, and a storage id into its building, its limits
 * and the right to use it. CanAccessStorage relies on GetStorageId for player and guild storage,
 * so a change to how owner ids are built affects access as well.
 */
#include "network/handlers/ServerStorageHandlersExtensions.h"

#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerBuildingHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
inline namespace ServerStorageHandlersExtensions {

std::optional<StorageId> GetStorageId(const IPlayerCharacterData& playerCharacter, StorageType storageType,
                                      uint32_t objectId) {
    if (storageType == StorageType::Player)
        return StorageId{storageType, playerCharacter.UserId()};
    // Guild 12 gives the owner id "12". Without a positive guild id, control falls through to the
    // empty result.
    if (storageType == StorageType::Guild && playerCharacter.GuildId() > 0)
        return StorageId{storageType, std::to_string(playerCharacter.GuildId())};
    if (storageType == StorageType::Building) {
        if (const auto* building = BaseGameNetworkManager::Singleton()->Objects().Find<StorageEntity>(objectId))
            return building->GetStorageId();
    }
    return std::nullopt;
}

StorageEntity* FindStorageBuilding(const StorageId& storageId) {
    if (storageId.storageType != StorageType::Building)
        return nullptr;
    return TryGetBuilding<StorageEntity>(*GameInstance::ServerBuildingHandlers, storageId.storageOwnerId);
}

Storage GetStorage(const StorageId& storageId, uint32_t& objectId) {
    const StorageEntity* building = FindStorageBuilding(storageId);
    // Set before any return, so player and guild storage report 0.
    objectId = building ? building->ObjectId() : 0;
    if (storageId.storageType == StorageType::Player)
        return GameInstance::Singleton()->playerStorage;
    if (storageId.storageType == StorageType::Guild)
        return GameInstance::Singleton()->guildStorage;
    // A building that is not found yields default limits.
    return building ? building->GetStorage() : Storage();
}

bool CanAccessStorage(const IPlayerCharacterData& playerCharacter, const StorageId& storageId) {
    if (storageId.storageType == StorageType::Building) {
        const StorageEntity* building = FindStorageBuilding(storageId);
        // Ownership is compared by character id, not user id.
        return building && (building->CanUseByEveryone() || building->CreatorId() == playerCharacter.Id());
    }
    if (storageId.storageType == StorageType::Guild &&
        !GameInstance::ServerGuildHandlers->ContainsGuild(playerCharacter.GuildId()))
        return false;
    // Object id 0 is harmless because buildings have already returned above. An empty optional
    // equals no id, so a type without a storage is refused.
    return GetStorageId(playerCharacter, storageId.storageType, 0) == storageId;
}

} // namespace ServerStorageHandlersExtensions
} // namespace Orvane
