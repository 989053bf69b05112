/*
 * Maps an equip or unequip wish to an armour or a weapon request on the given handlers. The first
 * RequestEquipItem looks at the item and at what the character wears to pick the hand or slot,
 * while the other two functions trust the inventory type they are given. They keep no state and
 * change nothing on the character. At most one of the two callbacks is handed on; where no request
 * fits, both are dropped without being called, so a caller must not wait for an answer.
 */
#include "network/handlers/ClientInventoryHandlersExtensions.h"

#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {
inline namespace ClientInventoryHandlersExtensions {
namespace {

bool GoesInLeftHand(const IWeaponItem* weapon, const IWeaponItem* inRightHand) {
    // Outside the dual-wieldable type the right hand's content plays no part: an OffHandOnly
    // weapon goes left and the others go right.
    if (GetEquipType(weapon) != WeaponItemEquipType::DualWieldable) {
        return GetEquipType(weapon) == WeaponItemEquipType::OffHandOnly;
    }
    // With the right hand empty, a dual-wieldable weapon goes there first, unless it is barred
    // from the main hand.
    if (!inRightHand) {
        return GetDualWieldRestriction(weapon) == DualWieldRestriction::MainHandRestricted;
    }
    return GetEquipType(inRightHand) == WeaponItemEquipType::DualWieldable &&
           GetDualWieldRestriction(weapon) != DualWieldRestriction::OffHandRestricted;
}

/// The first free slot for this kind of armour, or else its last.
uint8_t ChooseArmorSlot(const IPlayerCharacterData& character, const ArmorType& armorType) {
    // Types are compared by address, so both items must point to the same ArmorType object. Worn
    // items that are not armour give null and are passed over.
    const auto isTaken = [&](uint8_t slot) {
        return std::ranges::any_of(character.EquipItems(), [&](const CharacterItemPtr& worn) {
            const IArmorItem* armor = worn->GetArmorItem();
            return armor && armor->GetArmorType() == &armorType && worn->equipSlotIndex == slot;
        });
    };
    uint8_t slot = 0;
    // The last slot is returned without a check. With two slots and slot 0 taken, the loop stops
    // at 1 even if 1 is taken too; with one slot it never runs and gives 0.
    while (slot + 1 < armorType.EquippableSlots() && isTaken(slot)) {
        ++slot;
    }
    return slot;
}

bool IsHand(InventoryType inventoryType) {
    return inventoryType == InventoryType::EquipWeaponRight || inventoryType == InventoryType::EquipWeaponLeft;
}

} // namespace

void RequestEquipItem(IClientInventoryHandlers& handlers, const IPlayerCharacterData& playerCharacter,
                      int32_t nonEquipIndex, uint8_t equipWeaponSet,
                      ResponseCallback<ResponseEquipArmorMessage> responseEquipArmor,
                      ResponseCallback<ResponseEquipWeaponMessage> responseEquipWeapon) {
    // The index may be stale by the time of the call, so it is checked before the item is
    // dereferenced.
    if (!playerCharacter.NonEquipItems().HasIndex(nonEquipIndex)) {
        return;
    }
    const CharacterItem& item = *playerCharacter.NonEquipItems()[nonEquipIndex];
    const IWeaponItem* weapon = item.GetWeaponItem();
    if (weapon || item.GetShieldItem()) {
        // An item that is no weapon is a shield here and goes left; the test comes first because
        // GoesInLeftHand needs a weapon.
        const bool isLeftHand =
            !weapon || GoesInLeftHand(weapon, GetRightHandWeaponItem(playerCharacter.GetEquipWeapons()));
        handlers.RequestEquipWeapon(
            {.nonEquipIndex = nonEquipIndex, .equipWeaponSet = equipWeaponSet, .isLeftHand = isLeftHand},
            std::move(responseEquipWeapon));
    } else if (const IArmorItem* armor = item.GetArmorItem()) {
        // The armour type is dereferenced, so it must not be null.
        handlers.RequestEquipArmor({.nonEquipIndex = nonEquipIndex,
                                    .equipSlotIndex = ChooseArmorSlot(playerCharacter, *armor->GetArmorType())},
                                   std::move(responseEquipArmor));
    }
}

void RequestEquipItem(IClientInventoryHandlers& handlers, int32_t nonEquipIndex, InventoryType inventoryType,
                      uint8_t equipSlotIndex, ResponseCallback<ResponseEquipArmorMessage> responseEquipArmor,
                      ResponseCallback<ResponseEquipWeaponMessage> responseEquipWeapon) {
    // The item itself is not examined here, not even its index; both go into the request as given.
    if (inventoryType == InventoryType::EquipItems) {
        handlers.RequestEquipArmor({.nonEquipIndex = nonEquipIndex, .equipSlotIndex = equipSlotIndex},
                                   std::move(responseEquipArmor));
    } else if (IsHand(inventoryType)) {
        handlers.RequestEquipWeapon({.nonEquipIndex = nonEquipIndex,
                                     .equipWeaponSet = equipSlotIndex,
                                     .isLeftHand = inventoryType == InventoryType::EquipWeaponLeft},
                                    std::move(responseEquipWeapon));
    }
}

void RequestUnEquipItem(IClientInventoryHandlers& handlers, InventoryType inventoryType, int32_t equipItemIndex,
                        uint8_t equipWeaponSet, int32_t nonEquipIndex,
                        ResponseCallback<ResponseUnEquipArmorMessage> responseUnEquipArmor,
                        ResponseCallback<ResponseUnEquipWeaponMessage> responseUnEquipWeapon) {
    // Armour is found by `equipItemIndex`, a weapon by its set and hand; the index that does not
    // apply is ignored.
    if (inventoryType == InventoryType::EquipItems) {
        handlers.RequestUnEquipArmor({.equipIndex = equipItemIndex, .nonEquipIndex = nonEquipIndex},
                                     std::move(responseUnEquipArmor));
    } else if (IsHand(inventoryType)) {
        handlers.RequestUnEquipWeapon({.equipWeaponSet = equipWeaponSet,
                                       .isLeftHand = inventoryType == InventoryType::EquipWeaponLeft,
                                       .nonEquipIndex = nonEquipIndex},
                                      std::move(responseUnEquipWeapon));
    }
}

} // namespace ClientInventoryHandlersExtensions
} // namespace Orvane
