/*
 * Two abstract interfaces let code outside the gameplay screen ask which item dialogs are open,
 * and open or close some of them. GameSession has a slot for each, which can be null, so a caller
 * must test it first. The shop dialog can only be queried here, and only the storage and container
 * dialogs can be hidden.
 */
#pragma once

#include "gamedata/Forward.h"
#include "gamedata/InventoryType.h"
#include "gamedata/Storage.h"

namespace Orvane {

/// The gameplay screen's dialogs for items, as other screens and the storage notifications open them.
class IItemUIVisibilityManager {
public:
    virtual ~IItemUIVisibilityManager() = default;

    virtual bool IsShopDialogVisible() const = 0;
    virtual bool IsRefineItemDialogVisible() const = 0;
    virtual bool IsDismantleItemDialogVisible() const = 0;
    virtual bool IsRepairItemDialogVisible() const = 0;
    virtual bool IsEnhanceSocketItemDialogVisible() const = 0;
    virtual bool IsStorageDialogVisible() const = 0;

    // The item is given by its place, so an index has meaning only together with its
    // inventoryType.
    virtual void ShowRefineItemDialog(InventoryType inventoryType, int index) = 0;
    virtual void ShowDismantleItemDialog(InventoryType inventoryType, int index) = 0;
    virtual void ShowRepairItemDialog(InventoryType inventoryType, int index) = 0;
    virtual void ShowEnhanceSocketItemDialog(InventoryType inventoryType, int index) = 0;
    // Type and owner id go together, as in GameSession's OpenedStorageType and
    // OpenedStorageOwnerId.
    virtual void ShowStorageDialog(StorageType storageType, const std::string& storageOwnerId, uint32_t objectId,
                                   int weightLimit, int slotLimit) = 0;
    virtual void HideStorageDialog() = 0;
};

/// The gameplay screen's dialog for looting a container.
class IItemsContainerUIVisibilityManager {
public:
    virtual ~IItemsContainerUIVisibilityManager() = default;

    virtual bool IsItemsContainerDialogVisible() const = 0;
    virtual void ShowItemsContainerDialog(ItemsContainerEntity* itemsContainerEntity) = 0;
    virtual void HideItemsContainerDialog() = 0;
    virtual ItemsContainerEntity* GetItemsContainerEntity() const = 0;
};

} // namespace Orvane
