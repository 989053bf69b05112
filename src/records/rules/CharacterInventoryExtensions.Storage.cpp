/*
 * Moves items between a storage and a character's bag, worn armour or weapon hands. Each public
 * function wraps the storage in a MoveEnd and picks a path by inventory type: MoveStack between
 * bag and storage, the Wear and Wield helpers to put a stored piece on the body, the Store helpers
 * to take one off. A piece headed for an occupied storage slot becomes an exchange, so the Store
 * helpers then call the Wear and Wield ones. After a successful move to or from storage,
 * FinishMove tidies both sides.
 */
#include "records/rules/CharacterInventoryExtensions.h"
#include "gamedata/GameInstance.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

/// One end of a move: a bag or a storage, and a slot that may lie outside it.
struct MoveEnd {
    // A reference, so Take and Receive change the real list although they are const.
    ItemList& items;
    // Used only after HasIndex. An index outside the list is a valid target and means that the
    // item may go anywhere.
    int index;
    ItemListLimits limits;
    // Measured when the end is built and not updated by Take or Receive, so build a new MoveEnd
    // for each move.
    float totalWeight;

    bool HoldsItem() const { return items.HasIndex(index) && NotEmptySlot(items[index]); }
    void Take(int32_t amount) const { DecreaseItemsByIndex(items, index, amount, limits.isLimitSlot, true); }

    /// By the stacking rule, wherever there is room.
    bool Receive(const CharacterItemPtr& item, UITextKeys& gameMessage) const {
        // The whole amount is tested before any of it is added, so a refusal never leaves part of
        // a stack behind.
        if (IncreasingItemsWillOverwhelming(items, item->dataId, item->amount, limits, totalWeight))
            return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_WILL_OVERWHELMING);
        IncreaseItems(items, item);
        return true;
    }
};

MoveEnd BagEnd(ICharacterData& character, int index) {
    // The bag's weight comes from the character's cache, whereas StorageEnd has to add up its list
    // on every call.
    return {character.NonEquipItems(), index, GetItemListLimits(character), GetCaches(character).TotalItemWeight()};
}

MoveEnd StorageEnd(ItemList& storageItems, int index, const ItemListLimits& limits) {
    return {storageItems, index, limits, GetTotalItemWeight(storageItems)};
}

bool IsHand(InventoryType type) {
    return type == InventoryType::EquipWeaponRight || type == InventoryType::EquipWeaponLeft;
}

bool IsOnBody(InventoryType type) {
    return type == InventoryType::EquipItems || IsHand(type);
}

uint8_t WeaponSetOrCurrent(ICharacterData& character, uint8_t equipWeaponSet) {
    // With a maximum of 2, sets 0 and 1 are taken as given, and a request for set 5 falls back to
    // the set in use.
    const bool isAllowed = equipWeaponSet < GameInstance::Singleton()->maxEquipWeaponSet;
    const uint8_t set = isAllowed ? equipWeaponSet : character.EquipWeaponSet();
    // The Store and Wield helpers index the set directly, so it has to exist before they run.
    FillWeaponSetsIfNeeded(character, set);
    return set;
}

CharacterItemPtr CopyForSlot(const CharacterItem& item, uint8_t equipSlotIndex) {
    // A copy, so that writing the slot index does not alter the entry still lying in the other
    // list.
    CharacterItemPtr copy = item.Clone(true);
    copy->equipSlotIndex = equipSlotIndex;
    return copy;
}

// Three outcomes: a different item in the target slot is swapped, an empty target slot takes the
// units as they are, and anything else, whether the same item or an index outside the list, goes
// through Receive and its stacking rule.
bool MoveStack(const MoveEnd& source, const MoveEnd& target, int32_t amount, UITextKeys& gameMessage) {
    if (!source.HoldsItem())
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    // Cloned because its amount is cut down below while the source still holds the full stack, and
    // so that the two lists do not share an entry.
    const CharacterItemPtr moving = source.items[source.index]->Clone(true);
    if (amount < 1 || moving->amount < amount)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);

    // A swap exchanges whole stacks whatever the amount: asking for 3 of 10 arrows onto a slot of
    // potions moves all 10, as the source slot cannot hold both the potions and the 7 that would
    // remain.
    if (target.HoldsItem() && target.items[target.index]->dataId != moving->dataId) {
        source.items.Set(source.index, target.items[target.index]->Clone(true));
        target.items.Set(target.index, moving);
        return true;
    }
    moving->amount = amount;
    if (target.items.HasIndex(target.index) && !target.HoldsItem())
        target.items.Set(target.index, moving);
    else if (!target.Receive(moving, gameMessage))
        return false;
    // Last, so that a refusal by Receive leaves the source complete.
    source.Take(amount);
    return true;
}

/// Leaves what was on the body in the storage slot, or that slot empty.
void ExchangeStored(const MoveEnd& storage, const CharacterItemPtr& takenOff) {
    // The storage slot must still hold the piece being put on, and the caller must have copied it
    // already, because this overwrites or empties the slot. takenOff may be null. Its slot index
    // goes back to 0, as it means nothing in a storage.
    if (NotEmptySlot(takenOff))
        storage.items.Set(storage.index, CopyForSlot(*takenOff, 0));
    else
        storage.Take(storage.items[storage.index]->amount);
}

// Expects a storage slot that holds an item; both callers check this. The bag plays no part, since
// the old piece goes straight into the storage slot.
bool WearFromStorage(ICharacterData& character, const MoveEnd& storage, uint8_t equipSlotIndex,
                     UITextKeys& gameMessage) {
    const CharacterItemPtr piece = CopyForSlot(*storage.items[storage.index], equipSlotIndex);
    int wornIndex = -1;
    if (!CanEquipItem(character, piece, equipSlotIndex, gameMessage, wornIndex))
        return false;
    ItemList& worn = character.EquipItems();
    ExchangeStored(storage, wornIndex >= 0 ? worn[wornIndex] : nullptr);
    // Replaces in place, so the other worn pieces keep their indexes.
    if (wornIndex >= 0)
        worn.Set(wornIndex, piece);
    else
        worn.Add(piece);
    return true;
}

bool WieldFromStorage(ICharacterData& character, const MoveEnd& storage, uint8_t set, bool isLeftHand,
                      UITextKeys& gameMessage) {
    const CharacterItemPtr piece = CopyForSlot(*storage.items[storage.index], set);
    const std::optional<HandsToFree> hands = CanEquipWeapon(character, piece, set, isLeftHand, gameMessage);
    if (!hands)
        return false;
    // The storage slot can take back just one item, the one from the hand being filled. A piece in
    // the other hand therefore has to go to the bag. Putting a two-handed weapon over a sword and
    // a shield sends the sword to the storage and the shield to the bag.
    const bool freesOtherHand = isLeftHand ? hands->shouldUnequipRightHand : hands->shouldUnequipLeftHand;
    // Comes before the storage slot is touched, so if the bag has no room the stored weapon stays
    // where it is.
    if (freesOtherHand && !UnEquipWeapon(character, set, !isLeftHand, {}, gameMessage))
        return false;
    const EquipWeaponsPtr weapons = character.SelectableWeaponSets()[set];
    ExchangeStored(storage, std::exchange(weapons->Hand(isLeftHand), piece));
    character.SelectableWeaponSets().Set(set, weapons);
    return true;
}

bool EquipFromStorage(ICharacterData& character, const MoveEnd& storage, InventoryType inventoryType,
                      uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage) {
    if (!storage.HoldsItem())
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    if (inventoryType == InventoryType::EquipItems)
        return WearFromStorage(character, storage, equipSlotIndexOrWeaponSet, gameMessage);
    // Reached with other types through SwapStorageItemWithEquipmentItem; MoveItemFromStorage sends
    // those to MoveStack instead.
    if (!IsHand(inventoryType))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_DATA);
    return WieldFromStorage(character, storage, WeaponSetOrCurrent(character, equipSlotIndexOrWeaponSet),
                            inventoryType == InventoryType::EquipWeaponLeft, gameMessage);
}

bool StoreWornPiece(ICharacterData& character, const MoveEnd& storage, int index, uint8_t equipSlotIndex,
                    UITextKeys& gameMessage) {
    ItemList& worn = character.EquipItems();
    if (!worn.HasIndex(index) || IsEmptySlot(worn[index]))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    if (storage.HoldsItem())
        return WearFromStorage(character, storage, equipSlotIndex, gameMessage);
    // The storage accepts the piece before it leaves the body, so a refusal does not lose it.
    if (!storage.Receive(worn[index], gameMessage))
        return false;
    worn.RemoveAt(index);
    return true;
}

// The set must exist, which WeaponSetOrCurrent sees to in MoveItemToStorage. An empty hand is
// refused even when the storage slot holds a weapon; drawing one from there is the task of the
// functions that move from storage.
bool StoreHeldPiece(ICharacterData& character, const MoveEnd& storage, uint8_t set, bool isLeftHand,
                    UITextKeys& gameMessage) {
    const EquipWeaponsPtr weapons = character.SelectableWeaponSets()[set];
    if (IsEmptySlot(weapons->Hand(isLeftHand)))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    if (storage.HoldsItem())
        return WieldFromStorage(character, storage, set, isLeftHand, gameMessage);
    if (!storage.Receive(weapons->Hand(isLeftHand), gameMessage))
        return false;
    weapons->Hand(isLeftHand) = CharacterItem::Empty();
    character.SelectableWeaponSets().Set(set, weapons);
    return true;
}

// Tidies the storage by its own limits and the bag by the character's. Callers reach it through &&
// only after a move has succeeded, so a refused move keeps both its slots and its message.
bool FinishMove(ICharacterData& character, const MoveEnd& storage, UITextKeys& gameMessage) {
    FillEmptySlots(storage.items, storage.limits.isLimitSlot, storage.limits.slotLimit);
    FillEmptySlots(character);
    return RuleParts::Accept(gameMessage);
}

} // namespace

inline namespace CharacterInventoryExtensions {

bool MoveItemToStorage(ICharacterData& character, const ItemListLimits& storageLimits, ItemList& storageItems,
                       int storageItemIndex, InventoryType inventoryType, int inventoryItemIndex,
                       int32_t inventoryItemAmount, uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage) {
    const MoveEnd storage = StorageEnd(storageItems, storageItemIndex, storageLimits);
    bool isMoved = false;
    if (inventoryType == InventoryType::EquipItems) {
        isMoved = StoreWornPiece(character, storage, inventoryItemIndex, equipSlotIndexOrWeaponSet, gameMessage);
    } else if (IsHand(inventoryType)) {
        isMoved = StoreHeldPiece(character, storage, WeaponSetOrCurrent(character, equipSlotIndexOrWeaponSet),
                                 inventoryType == InventoryType::EquipWeaponLeft, gameMessage);
    } else {
        // All types other than the worn list and the hands are treated as the bag. Only this path
        // uses inventoryItemAmount; a piece from the body moves whole.
        isMoved = MoveStack(BagEnd(character, inventoryItemIndex), storage, inventoryItemAmount, gameMessage);
    }
    return isMoved && FinishMove(character, storage, gameMessage);
}

bool MoveItemFromStorage(ICharacterData& character, const ItemListLimits& storageLimits, ItemList& storageItems,
                         int storageItemIndex, int32_t storageItemAmount, InventoryType inventoryType,
                         int inventoryItemIndex, uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage) {
    const MoveEnd storage = StorageEnd(storageItems, storageItemIndex, storageLimits);
    // The mirror of MoveItemToStorage: here the storage is the source and the bag the target.
    // storageItemAmount counts only for the bag, and inventoryItemIndex is ignored for the body,
    // where the slot or set number decides.
    const bool isMoved =
        IsOnBody(inventoryType)
            ? EquipFromStorage(character, storage, inventoryType, equipSlotIndexOrWeaponSet, gameMessage)
            : MoveStack(storage, BagEnd(character, inventoryItemIndex), storageItemAmount, gameMessage);
    return isMoved && FinishMove(character, storage, gameMessage);
}

// Takes only types on the body; EquipFromStorage refuses the rest. If the body slot is free, the
// stored piece is simply put on.
bool SwapStorageItemWithEquipmentItem(ICharacterData& character, const ItemListLimits& storageLimits,
                                      ItemList& storageItems, int storageItemIndex, InventoryType inventoryType,
                                      uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage) {
    const MoveEnd storage = StorageEnd(storageItems, storageItemIndex, storageLimits);
    return EquipFromStorage(character, storage, inventoryType, equipSlotIndexOrWeaponSet, gameMessage) &&
           RuleParts::Accept(gameMessage);
}

} // namespace CharacterInventoryExtensions
} // namespace Orvane
