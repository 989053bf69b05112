/*
 * Moves weapons, shields and armour between a character's bag, weapon sets and worn list, and
 * rearranges slots within the bag. CanEquipWeapon and CanEquipItem judge a piece and tell what
 * would have to come off; EquipWeapon and EquipArmor act on that answer, and StowDisplaced puts
 * the displaced pieces into the bag. Both unequip functions go through MoveToBag, which looks for
 * room before it lets go of the piece. A refusal gives its reason in gameMessage and comes before
 * an item has moved.
 */
#include "records/rules/CharacterInventoryExtensions.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

/// The code that names the only hand that a weapon or shield may go into, when that is not this one.
UITextKeys WrongHandCode(const BaseItem* item, bool isLeftHand) {
    using enum WeaponItemEquipType;
    const WeaponItemEquipType type = GetEquipType(item);
    // Read only for dual-wieldable weapons, so for the other types it stays None and cannot tie
    // the item to a hand.
    const DualWieldRestriction restriction =
        type == DualWieldable ? GetDualWieldRestriction(item) : DualWieldRestriction::None;
    // The restricted hand is the one the weapon may not use: MainHandRestricted leaves only the
    // left, OffHandRestricted only the right.
    const bool isLeftOnly =
        IsShield(item) || type == OffHandOnly || restriction == DualWieldRestriction::MainHandRestricted;
    const bool isRightOnly = IsWeapon(item) && (type == MainHandOnly || type == TwoHand ||
                                                restriction == DualWieldRestriction::OffHandRestricted);
    if (isLeftHand && isRightOnly)
        return UITextKeys::UI_ERROR_INVALID_EQUIP_POSITION_RIGHT_HAND;
    if (!isLeftHand && isLeftOnly)
        return UITextKeys::UI_ERROR_INVALID_EQUIP_POSITION_LEFT_HAND;
    return UITextKeys::NONE;
}

/// A two-handed weapon stands alone, and two weapons go together only when both are made for it.
bool CanHoldTogether(const BaseItem* right, const BaseItem* left) {
    const auto isPairable = [](const BaseItem* weapon) {
        return GetEquipType(weapon) == WeaponItemEquipType::DualWieldable;
    };
    // With no weapon on the right or nothing on the left there is no pair to judge. CanEquipWeapon
    // relies on this, as it keeps an empty other hand from being reported as one to free.
    if (!IsWeapon(right) || !left)
        return true;
    if (IsWeapon(left))
        return isPairable(right) && isPairable(left);
    // The left hand now holds something other than a weapon, such as a shield. Only a two-handed
    // weapon rules that out.
    return GetEquipType(right) != WeaponItemEquipType::TwoHand;
}

void VacateBagSlot(ICharacterData& character, int index) {
    DecreaseItemsByIndex(character, index, character.NonEquipItems()[index]->amount);
}

/// What came off takes the slot of what went on, so that a swap needs no free slot.
void StowDisplaced(ICharacterData& character, int freedIndex, std::span<const CharacterItemPtr> displaced) {
    // For example, a two-handed weapon from slot 4 replaces a sword and a shield: the sword, first
    // in the list, is set into slot 4, and the shield goes wherever AddOrSetNonEquipItems puts it.
    // Only pieces after the first need further room, so the caller has to check for that
    // beforehand.
    if (displaced.empty()) {
        VacateBagSlot(character, freedIndex);
    } else {
        character.NonEquipItems().Set(freedIndex, displaced.front());
        for (const CharacterItemPtr& item : displaced.subspan(1))
            AddOrSetNonEquipItems(character, item);
    }
    FillEmptySlots(character, true);
}

/// `takeOff` runs only when there is room for the item.
bool MoveToBag(ICharacterData& character, CharacterItemPtr item, const UnEquipOptions& options, UITextKeys& gameMessage,
               auto takeOff) {
    // An empty slot needs no room, so it skips this check and the call succeeds with nothing added
    // to the bag. The item is taken by value because takeOff clears the slot it came from, and a
    // reference into that slot would no longer give the piece.
    if (!options.doNotValidate && NotEmptySlot(item) && UnEquipItemWillOverwhelming(character))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_WILL_OVERWHELMING);
    takeOff();
    if (NotEmptySlot(item)) {
        const int index = AddOrSetNonEquipItems(character, item, options.expectedUnequippedIndex);
        if (options.unEquippedIndex)
            *options.unEquippedIndex = index;
        if (options.fillEmptySlots)
            FillEmptySlots(character, true);
    }
    return RuleParts::Accept(gameMessage);
}

} // namespace

inline namespace CharacterInventoryExtensions {

// The flags name hands that really hold something, so EquipWeapon can add them up as a number of
// items. The target hand is freed whenever it is occupied, the other one only when CanHoldTogether
// says the two cannot stay together. The pair is passed as right, then left, whichever hand is
// being filled.
std::optional<HandsToFree> CanEquipWeapon(ICharacterData& character, const CharacterItemPtr& equippingItem,
                                          uint8_t equipWeaponSet, bool isLeftHand, UITextKeys& gameMessage) {
    const BaseItem* item = NotEmptySlot(equippingItem) ? equippingItem->GetItem() : nullptr;
    if ((!IsWeapon(item) && !IsShield(item)) || equipWeaponSet >= GameInstance::Singleton()->maxEquipWeaponSet) {
        gameMessage = UITextKeys::UI_ERROR_CANNOT_EQUIP;
        return std::nullopt;
    }
    if (!CanEquip(item, &character, gameMessage))
        return std::nullopt;
    // WrongHandCode gives NONE for a fitting hand, which also clears whatever message the caller
    // passed in.
    gameMessage = WrongHandCode(item, isLeftHand);
    if (gameMessage != UITextKeys::NONE)
        return std::nullopt;

    // Comes after the refusals, so a rejected item does not cause weapon sets to be added.
    FillWeaponSetsIfNeeded(character, equipWeaponSet);
    const EntryList<EquipWeapons>& sets = character.SelectableWeaponSets();
    const EquipWeaponsPtr weapons = sets.HasIndex(equipWeaponSet) ? sets[equipWeaponSet] : nullptr;
    const BaseItem* right = GetRightHandItem(weapons);
    const BaseItem* left = GetLeftHandItem(weapons);
    if (isLeftHand)
        return HandsToFree{!CanHoldTogether(right, item), left != nullptr};
    return HandsToFree{right != nullptr, !CanHoldTogether(item, left)};
}

bool EquipWeapon(ICharacterData& character, int nonEquipIndex, uint8_t equipWeaponSet, bool isLeftHand,
                 UITextKeys& gameMessage) {
    if (!character.NonEquipItems().HasIndex(nonEquipIndex))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    const CharacterItemPtr item = character.NonEquipItems()[nonEquipIndex];
    const std::optional<HandsToFree> hands = CanEquipWeapon(character, item, equipWeaponSet, isLeftHand, gameMessage);
    if (!hands)
        return false;
    // The weapon leaves its own bag slot, which pays for one displaced item, hence the minus one.
    // Replacing a single weapon asks for 1 + 0 - 1 = 0 further slots; a two-handed weapon in place
    // of a sword and a shield asks for 1 + 1 - 1 = 1.
    if (UnEquipItemWillOverwhelming(character, hands->shouldUnequipRightHand + hands->shouldUnequipLeftHand - 1))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_WILL_OVERWHELMING);

    // This lookup has no index check of its own: it counts on CanEquipWeapon having filled the
    // sets up to equipWeaponSet.
    const EquipWeaponsPtr weapons = character.SelectableWeaponSets()[equipWeaponSet];
    std::vector<CharacterItemPtr> displaced;
    if (hands->shouldUnequipRightHand)
        displaced.push_back(std::exchange(weapons->rightHand, CharacterItem::Empty()));
    if (hands->shouldUnequipLeftHand)
        displaced.push_back(std::exchange(weapons->leftHand, CharacterItem::Empty()));
    // For a weapon this field holds the number of its set, while for armour it holds the slot
    // among those of its type.
    item->equipSlotIndex = equipWeaponSet;
    weapons->Hand(isLeftHand) = item;
    // The set was edited through its pointer, which the list cannot notice. Writing the same
    // pointer back with Set is what tells the list of the change.
    character.SelectableWeaponSets().Set(equipWeaponSet, weapons);
    StowDisplaced(character, nonEquipIndex, displaced);
    return RuleParts::Accept(gameMessage);
}

bool UnEquipWeapon(ICharacterData& character, uint8_t equipWeaponSet, bool isLeftHand, const UnEquipOptions& options,
                   UITextKeys& gameMessage) {
    // Set first, so that the caller reads -1 after a refusal and also when the hand was empty.
    if (options.unEquippedIndex)
        *options.unEquippedIndex = -1;
    // A set beyond the game's maximum may be left from a time when it allowed more, and must give its weapons back.
    EntryList<EquipWeapons>& sets = character.SelectableWeaponSets();
    // Only sets the game allows are created on demand. One beyond the maximum is served if it
    // exists and refused by the index check below if it does not.
    if (equipWeaponSet < GameInstance::Singleton()->maxEquipWeaponSet)
        FillWeaponSetsIfNeeded(character, equipWeaponSet);
    if (!sets.HasIndex(equipWeaponSet))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_CANNOT_EQUIP);
    const EquipWeaponsPtr weapons = sets[equipWeaponSet];
    // The lambda runs within this call, so capturing the local weapons by reference is enough.
    return MoveToBag(character, weapons->Hand(isLeftHand), options, gameMessage, [&] {
        weapons->Hand(isLeftHand) = CharacterItem::Empty();
        sets.Set(equipWeaponSet, weapons);
    });
}

// On success unEquippingIndex is the place in EquipItems of the piece to take off, or negative
// when the slot is free. With equippableSlots of 2, say for rings, slot indexes 0 and 1 are
// accepted and 2 is refused.
bool CanEquipItem(const ICharacterData& character, const CharacterItemPtr& equippingItem, uint8_t equipSlotIndex,
                  UITextKeys& gameMessage, int& unEquippingIndex) {
    unEquippingIndex = -1;
    const IArmorItem* armor = NotEmptySlot(equippingItem) ? equippingItem->GetArmorItem() : nullptr;
    // Armour without a type has no place on the body, and any number of it could be worn.
    const ArmorType* type = armor ? armor->GetArmorType() : nullptr;
    if (!type || equipSlotIndex >= type->equippableSlots)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_CANNOT_EQUIP);
    if (!CanEquip(armor, &character, gameMessage))
        return false;
    unEquippingIndex = IndexOfEquipItemByEquipPosition(character, type->EquipPosition(), equipSlotIndex);
    return true;
}

bool EquipArmor(ICharacterData& character, int nonEquipIndex, uint8_t equipSlotIndex, UITextKeys& gameMessage) {
    if (!character.NonEquipItems().HasIndex(nonEquipIndex))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    const CharacterItemPtr item = character.NonEquipItems()[nonEquipIndex];
    int wornIndex = -1;
    if (!CanEquipItem(character, item, equipSlotIndex, gameMessage, wornIndex))
        return false;

    // No check for room is needed: at most one piece comes off, and StowDisplaced sets it into the
    // bag slot that the new one leaves.
    std::vector<CharacterItemPtr> displaced;
    if (wornIndex >= 0) {
        // Fetched before RemoveAt, after which wornIndex no longer points at this piece.
        displaced.push_back(character.EquipItems()[wornIndex]);
        character.EquipItems().RemoveAt(wornIndex);
    }
    item->equipSlotIndex = equipSlotIndex;
    character.EquipItems().Add(item);
    StowDisplaced(character, nonEquipIndex, displaced);
    return RuleParts::Accept(gameMessage);
}

// The index is one in EquipItems, not an armour slot. It stays valid until the lambda runs, since
// MoveToBag does not touch the worn list before that.
bool UnEquipArmor(ICharacterData& character, int index, const UnEquipOptions& options, UITextKeys& gameMessage) {
    if (options.unEquippedIndex)
        *options.unEquippedIndex = -1;
    ItemList& worn = character.EquipItems();
    if (!worn.HasIndex(index))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    return MoveToBag(character, worn[index], options, gameMessage, [&] { worn.RemoveAt(index); });
}

bool SwapOrMergeItem(ICharacterData& character, int fromIndex, int toIndex, UITextKeys& gameMessage) {
    ItemList& bag = character.NonEquipItems();
    if (!bag.HasIndex(fromIndex) || !bag.HasIndex(toIndex) || fromIndex == toIndex)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    const CharacterItemPtr from = bag[fromIndex];
    const CharacterItemPtr to = bag[toIndex];
    // Whatever cannot merge is swapped, and that includes empty slots: dropping an item on an
    // empty slot is a plain swap. Two stacks of the same item also swap when either is full, as
    // pouring would move nothing or only turn the full one around.
    const bool canMerge = NotEmptySlot(from) && NotEmptySlot(to) && from->dataId == to->dataId && !from->IsFull() &&
                          to->amount < to->GetMaxStack();
    if (!canMerge) {
        bag.Set(fromIndex, to);
        bag.Set(toIndex, from);
        return RuleParts::Accept(gameMessage);
    }
    // With a maximum of 100, pouring 30 onto 80 moves 20 and leaves 10 behind; pouring 15 onto 80
    // moves all 15 and empties the source.
    const int32_t poured = std::min(from->amount, to->GetMaxStack() - to->amount);
    // Decided before the decrease, because from is the bag's own entry and its amount may change
    // with it.
    const bool emptiesSource = poured == from->amount;
    to->amount += poured;
    bag.Set(toIndex, to);
    DecreaseItemsByIndex(character, fromIndex, poured);
    if (emptiesSource)
        FillEmptySlots(character);
    return RuleParts::Accept(gameMessage);
}

} // namespace CharacterInventoryExtensions
} // namespace Orvane
