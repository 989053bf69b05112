#pragma once

#include "gamedata/InventoryType.h"
#include "gamedata/Storage.h"
#include "network/requests/CommonMessages.h"

namespace Orvane {

/// Takes items from a storage into the bag, or straight into an equipment slot.
struct RequestMoveItemFromStorageMessage : Engine::WireRecord<RequestMoveItemFromStorageMessage> {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    int32_t storageItemIndex = 0;
    int32_t storageItemAmount = 0;
    int32_t inventoryItemIndex = 0;
    InventoryType inventoryType = InventoryType::NonEquipItems;
    uint8_t equipSlotIndexOrWeaponSet = 0;

    void Transfer(auto& wire) {
        wire.Values(storageType, storageOwnerId, storageItemIndex, storageItemAmount, inventoryItemIndex, inventoryType,
                    equipSlotIndexOrWeaponSet);
    }
};

/// Puts items from the bag, or from an equipment slot, into a storage.
struct RequestMoveItemToStorageMessage : Engine::WireRecord<RequestMoveItemToStorageMessage> {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    int32_t inventoryItemIndex = 0;
    int32_t inventoryItemAmount = 0;
    int32_t storageItemIndex = 0;
    InventoryType inventoryType = InventoryType::NonEquipItems;
    uint8_t equipSlotIndexOrWeaponSet = 0;

    void Transfer(auto& wire) {
        wire.Values(storageType, storageOwnerId, inventoryItemIndex, inventoryItemAmount, storageItemIndex,
                    inventoryType, equipSlotIndexOrWeaponSet);
    }
};

/// Drops one item of a storage on another.
struct RequestSwapOrMergeStorageItemMessage : Engine::WireRecord<RequestSwapOrMergeStorageItemMessage> {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    void Transfer(auto& wire) { wire.Values(storageType, storageOwnerId, fromIndex, toIndex); }
};

/// Opens the player's own storage, or the guild's.
struct RequestOpenStorageMessage : Engine::WireRecord<RequestOpenStorageMessage> {
    StorageType storageType = StorageType::None;

    void Transfer(auto& wire) { wire.Value(storageType); }
};

using ResponseMoveItemFromStorageMessage = CodeResponse;
using ResponseMoveItemToStorageMessage = CodeResponse;
using ResponseSwapOrMergeStorageItemMessage = CodeResponse;
using ResponseOpenStorageMessage = CodeResponse;
using ResponseCloseStorageMessage = CodeResponse;

} // namespace Orvane
