#pragma once

#include "records/shared/StorageId.h"
#include "world/buildings/OpenableBuildingEntity.h"

namespace Orvane {

/// A chest, which stands open while anybody is using it. Its items are in the server's storages, under its id.
class StorageEntity : public OpenableBuildingEntity {
public:
    Storage storage;
    /// Otherwise only its creator may.
    bool canUseByEveryone = false;

    static void Describe(TypeBuilder<StorageEntity>& type);

    const Storage& GetStorage() const { return storage; }
    StorageId GetStorageId() const { return {StorageType::Building, Id()}; }
    bool CanUseByEveryone() const { return canUseByEveryone; }

    void OnActivate() override;

protected:
    void EntityUpdate() override;
    /// Whatever anybody stored in it lands where it stood, for anyone to pick up.
    void DropContents() override;
};

} // namespace Orvane
