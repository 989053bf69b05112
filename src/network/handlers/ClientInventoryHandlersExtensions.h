#pragma once

#include "network/handlers/IClientInventoryHandlers.h"

namespace Orvane {

class IPlayerCharacterData;

/// Turns the wish to put an item on, or to take one off, into the request that fits. Where none does, none is sent.
inline namespace ClientInventoryHandlersExtensions {

/// Chooses the hand or the armour slot.
void RequestEquipItem(IClientInventoryHandlers& handlers, const IPlayerCharacterData& playerCharacter,
                      int32_t nonEquipIndex, uint8_t equipWeaponSet,
                      ResponseCallback<ResponseEquipArmorMessage> responseEquipArmor,
                      ResponseCallback<ResponseEquipWeaponMessage> responseEquipWeapon);

/// For a hand, `equipSlotIndex` is the weapon set.
void RequestEquipItem(IClientInventoryHandlers& handlers, int32_t nonEquipIndex, InventoryType inventoryType,
                      uint8_t equipSlotIndex, ResponseCallback<ResponseEquipArmorMessage> responseEquipArmor,
                      ResponseCallback<ResponseEquipWeaponMessage> responseEquipWeapon);

/// `nonEquipIndex` is the slot of the bag that the item should take, or -1 for any.
void RequestUnEquipItem(IClientInventoryHandlers& handlers, InventoryType inventoryType, int32_t equipItemIndex,
                        uint8_t equipWeaponSet, int32_t nonEquipIndex,
                        ResponseCallback<ResponseUnEquipArmorMessage> responseUnEquipArmor,
                        ResponseCallback<ResponseUnEquipWeaponMessage> responseUnEquipWeapon);

} // namespace ClientInventoryHandlersExtensions
} // namespace Orvane
