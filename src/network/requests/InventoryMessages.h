#pragma once

#include "gamedata/InventoryType.h"
#include "network/requests/CommonMessages.h"

namespace Orvane {

/// Drops one carried item on another.
struct RequestSwapOrMergeItemMessage : Engine::WireRecord<RequestSwapOrMergeItemMessage> {
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    void Transfer(auto& wire) { wire.Values(fromIndex, toIndex); }
};

/// Puts a carried weapon or shield into a hand.
struct RequestEquipWeaponMessage : Engine::WireRecord<RequestEquipWeaponMessage> {
    int32_t nonEquipIndex = 0;
    uint8_t equipWeaponSet = 0;
    bool isLeftHand = false;

    void Transfer(auto& wire) { wire.Values(nonEquipIndex, equipWeaponSet, isLeftHand); }
};

/// Puts on a carried armour.
struct RequestEquipArmorMessage : Engine::WireRecord<RequestEquipArmorMessage> {
    int32_t nonEquipIndex = 0;
    uint8_t equipSlotIndex = 0;

    void Transfer(auto& wire) { wire.Values(nonEquipIndex, equipSlotIndex); }
};

/// Empties a hand into a slot of the bag, or with -1 into any.
struct RequestUnEquipWeaponMessage : Engine::WireRecord<RequestUnEquipWeaponMessage> {
    uint8_t equipWeaponSet = 0;
    bool isLeftHand = false;
    int32_t nonEquipIndex = 0;

    void Transfer(auto& wire) { wire.Values(equipWeaponSet, isLeftHand, nonEquipIndex); }
};

/// Takes an armour off into a slot of the bag, or with -1 into any.
struct RequestUnEquipArmorMessage : Engine::WireRecord<RequestUnEquipArmorMessage> {
    int32_t equipIndex = 0;
    int32_t nonEquipIndex = 0;

    void Transfer(auto& wire) { wire.Values(equipIndex, nonEquipIndex); }
};

/// Draws another set of weapons.
struct RequestSwitchEquipWeaponSetMessage : Engine::WireRecord<RequestSwitchEquipWeaponSetMessage> {
    uint8_t equipWeaponSet = 0;

    void Transfer(auto& wire) { wire.Value(equipWeaponSet); }
};

/// A request about some units of one carried item.
struct ItemAmountRequest : Engine::WireRecord<ItemAmountRequest> {
    int32_t index = 0;
    int32_t amount = 0;

    void Transfer(auto& wire) { wire.Values(index, amount); }
};

/// A request about several carried items, whole.
struct SelectedItemsRequest : Engine::WireRecord<SelectedItemsRequest> {
    std::vector<int32_t> selectedIndexes;

    void Transfer(auto& wire) { wire.IntArray(selectedIndexes); }
};

/// Sets an enhancer, named by its definition, into an item's socket.
struct RequestEnhanceSocketItemMessage : Engine::WireRecord<RequestEnhanceSocketItemMessage> {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    int32_t index = 0;
    int32_t enhancerId = 0;
    int32_t socketIndex = 0;

    void Transfer(auto& wire) { wire.Values(inventoryType, index, enhancerId, socketIndex); }
};

/// Refines an item, with the help of the enhancers named.
struct RequestRefineItemMessage : Engine::WireRecord<RequestRefineItemMessage> {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    int32_t index = 0;
    std::vector<int32_t> enhancerDataIds;

    void Transfer(auto& wire) {
        wire.Values(inventoryType, index);
        wire.IntArray(enhancerDataIds);
    }
};

/// Empties an item's socket.
struct RequestRemoveEnhancerFromItemMessage : Engine::WireRecord<RequestRemoveEnhancerFromItemMessage> {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    int32_t index = 0;
    int32_t socketIndex = 0;

    void Transfer(auto& wire) { wire.Values(inventoryType, index, socketIndex); }
};

/// Repairs one item.
struct RequestRepairItemMessage : Engine::WireRecord<RequestRepairItemMessage> {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    int32_t index = 0;

    void Transfer(auto& wire) { wire.Values(inventoryType, index); }
};

using RequestDismantleItemMessage = ItemAmountRequest;
using RequestSellItemMessage = ItemAmountRequest;
using RequestDismantleItemsMessage = SelectedItemsRequest;
using RequestSellItemsMessage = SelectedItemsRequest;

using ResponseSwapOrMergeItemMessage = CodeResponse;
using ResponseEquipWeaponMessage = CodeResponse;
using ResponseEquipArmorMessage = CodeResponse;
using ResponseUnEquipWeaponMessage = CodeResponse;
using ResponseUnEquipArmorMessage = CodeResponse;
using ResponseSwitchEquipWeaponSetMessage = CodeResponse;
using ResponseDismantleItemMessage = CodeResponse;
using ResponseDismantleItemsMessage = CodeResponse;
using ResponseEnhanceSocketItemMessage = CodeResponse;
using ResponseRefineItemMessage = CodeResponse;
using ResponseRemoveEnhancerFromItemMessage = CodeResponse;
using ResponseRepairItemMessage = CodeResponse;
using ResponseRepairEquipItemsMessage = CodeResponse;
using ResponseSellItemMessage = CodeResponse;
using ResponseSellItemsMessage = CodeResponse;

} // namespace Orvane
