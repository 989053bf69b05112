/*
 * Copies and compares weapon sets, and answers what each hand holds. The queries build on each
 * other: a slot test covers both a null set and an empty hand, the item getter passes only a
 * filled slot on, and the role getters cast that item. A caller can therefore ask for a weapon or
 * shield directly, without checking the set first.
 */
#include "records/entries/EquipWeapons.h"

#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

void EquipWeapons::Validate() {
    // Goes through pointers to the members, so that the new entry replaces the null in the set
    // itself.
    for (CharacterItemPtr* hand : {&rightHand, &leftHand}) {
        if (!*hand)
            *hand = std::make_shared<CharacterItem>();
    }
}

EquipWeaponsPtr EquipWeapons::Clone(bool generateNewId) const {
    auto copy = std::make_shared<EquipWeapons>();
    for (const bool isLeftHand : {false, true}) {
        // A null hand is skipped and keeps the blank entry that a new set starts with, so the copy
        // has an entry there where the source had none.
        if (Hand(isLeftHand))
            copy->Hand(isLeftHand) = Hand(isLeftHand)->Clone(generateNewId);
    }
    return copy;
}

inline namespace CharacterRelatesDataExtensions {

bool NotEmptyRightHandSlot(const EquipWeaponsPtr& weapons) {
    return weapons && NotEmptySlot(weapons->rightHand);
}

bool IsEmptyRightHandSlot(const EquipWeaponsPtr& weapons) {
    return !NotEmptyRightHandSlot(weapons);
}

BaseItem* GetRightHandItem(const EquipWeaponsPtr& weapons) {
    return NotEmptyRightHandSlot(weapons) ? weapons->rightHand->GetItem() : nullptr;
}

IEquipmentItem* GetRightHandEquipmentItem(const EquipWeaponsPtr& weapons) {
    return ItemAs<IEquipmentItem>(GetRightHandItem(weapons));
}

IWeaponItem* GetRightHandWeaponItem(const EquipWeaponsPtr& weapons) {
    return ItemAs<IWeaponItem>(GetRightHandItem(weapons));
}

bool NotEmptyLeftHandSlot(const EquipWeaponsPtr& weapons) {
    return weapons && NotEmptySlot(weapons->leftHand);
}

bool IsEmptyLeftHandSlot(const EquipWeaponsPtr& weapons) {
    return !NotEmptyLeftHandSlot(weapons);
}

BaseItem* GetLeftHandItem(const EquipWeaponsPtr& weapons) {
    return NotEmptyLeftHandSlot(weapons) ? weapons->leftHand->GetItem() : nullptr;
}

IEquipmentItem* GetLeftHandEquipmentItem(const EquipWeaponsPtr& weapons) {
    return ItemAs<IEquipmentItem>(GetLeftHandItem(weapons));
}

IWeaponItem* GetLeftHandWeaponItem(const EquipWeaponsPtr& weapons) {
    return ItemAs<IWeaponItem>(GetLeftHandItem(weapons));
}

IShieldItem* GetLeftHandShieldItem(const EquipWeaponsPtr& weapons) {
    return ItemAs<IShieldItem>(GetLeftHandItem(weapons));
}

bool IsDiffer(const EquipWeaponsPtr& a, const EquipWeaponsPtr& b, bool& rightIsDiffer, bool& leftIsDiffer) {
    // With a null on either side the pointers themselves are compared: two nulls give false, one
    // null gives true for both hands. Both results are stored before they are combined, so the
    // left one is set even when the right already differs.
    rightIsDiffer = a && b ? IsDiffer(a->rightHand, b->rightHand) : a != b;
    leftIsDiffer = a && b ? IsDiffer(a->leftHand, b->leftHand) : a != b;
    return rightIsDiffer || leftIsDiffer;
}

} // namespace CharacterRelatesDataExtensions
} // namespace Orvane
