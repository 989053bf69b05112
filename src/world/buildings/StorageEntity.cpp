#include "world/buildings/StorageEntity.h"

#include "gamedata/GameInstance.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane {

void StorageEntity::Describe(TypeBuilder<StorageEntity>& type) {
    type.Base<OpenableBuildingEntity>();
    type.Field("storage", &StorageEntity::storage);
    type.Field("canUseByEveryone", &StorageEntity::canUseByEveryone);
}

void StorageEntity::OnActivate() {
    RequestOpening(&PlayerCharacterBuildingComponent::CallServerOpenStorage);
}

void StorageEntity::EntityUpdate() {
    OpenableBuildingEntity::EntityUpdate();
    if (IsServer() && IsSpawned())
        SetIsOpen(GameInstance::ServerStorageHandlers->IsStorageEntityOpen(this));
}

} // namespace Orvane
