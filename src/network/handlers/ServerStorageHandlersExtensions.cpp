#include "network/handlers/ServerStorageHandlersExtensions.h"

#include "network/BaseGameNetworkManager.h"
#include "records/IPlayerCharacterData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
inline namespace ServerStorageHandlersExtensions {

std::optional<StorageId> GetStorageId(const IPlayerCharacterData& playerCharacter, StorageType storageType,
                                      uint32_t objectId) {
    if (storageType == StorageType::Player)
        return StorageId{storageType, playerCharacter.UserId()};
    if (storageType == StorageType::Guild && playerCharacter.GuildId() > 0)
        return StorageId{storageType, std::to_string(playerCharacter.GuildId())};
    if (storageType == StorageType::Building) {
        if (const auto* building = BaseGameNetworkManager::Singleton()->Objects().Find<StorageEntity>(objectId))
            return building->GetStorageId();
    }
    return std::nullopt;
}

} // namespace ServerStorageHandlersExtensions
} // namespace Orvane
