/*
 * Opens a chest on request, mirrors its use by players in its open state, and turns its contents
 * into drops. The items themselves are reached through the server's storage handlers under
 * GetStorageId().
 */
#include "world/buildings/StorageEntity.h"

#include "gamedata/GameInstance.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/loot/ItemDropEntity.h"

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
    // The open state is derived anew on every update, so nobody has to report closing the chest.
    // Only the server has the answer, and only for a spawned entity.
    if (IsServer() && IsSpawned())
        SetIsOpen(GameInstance::ServerStorageHandlers->IsStorageEntityOpen(this));
}

void StorageEntity::DropContents() {
    IServerStorageHandlers& storages = *GameInstance::ServerStorageHandlers;
    // Collects what could not be dropped. With three items of which the second finds no drop, the
    // storage ends up holding just that one; empty slots are left out.
    std::vector<CharacterItemPtr> kept;
    for (const CharacterItemPtr& item : storages.GetStorageItems(GetStorageId())) {
        // Without a drop to hold it, an item stays stored rather than vanish.
        if (!IsEmptySlot(item) && !ItemDropEntity::DropItem(*this, RewardGivenType::BuildingDestroyed, item, {}))
            kept.push_back(item);
    }
    storages.SetStorageItems(GetStorageId(), std::move(kept));
    // Comes after the new list is stored, so that whoever is notified finds the reduced contents.
    storages.NotifyStorageItemsUpdated(StorageType::Building, Id());
}

} // namespace Orvane
