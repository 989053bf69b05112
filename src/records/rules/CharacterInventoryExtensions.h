#pragma once

#include "gamedata/InventoryType.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

enum class UITextKeys : uint16_t;

/// What must leave the hands before a weapon or shield can go in.
struct HandsToFree {
    bool shouldUnequipRightHand = false;
    bool shouldUnequipLeftHand = false;
};

/// How an unequipped item goes into the bag.
struct UnEquipOptions {
    /// Takes it off even when the bag is full.
    bool doNotValidate = false;
    /// Its slot, if that is empty.
    int expectedUnequippedIndex = -1;
    bool fillEmptySlots = true;
    /// Receives where it landed, or -1.
    int* unEquippedIndex = nullptr;
};

/// What dismantling gives back.
struct DismantleYield {
    int32_t returningGold = 0;
    std::vector<ItemAmount> returningItems;
    std::vector<CurrencyAmount> returningCurrencies;
};

/// What a player asks the server to do with items. Indexes and amounts may be hostile.
///
/// Each rule checks first. A refusal answers false with its code and changes no item and no coin; only blank weapon
/// sets may have been added.
inline namespace CharacterInventoryExtensions {

std::optional<HandsToFree> CanEquipWeapon(ICharacterData& character, const CharacterItemPtr& equippingItem,
                                          uint8_t equipWeaponSet, bool isLeftHand, UITextKeys& gameMessage);
bool EquipWeapon(ICharacterData& character, int nonEquipIndex, uint8_t equipWeaponSet, bool isLeftHand,
                 UITextKeys& gameMessage);
bool UnEquipWeapon(ICharacterData& character, uint8_t equipWeaponSet, bool isLeftHand, const UnEquipOptions& options,
                   UITextKeys& gameMessage);

/// `unEquippingIndex` is the worn piece that would have to make way, or -1.
bool CanEquipItem(const ICharacterData& character, const CharacterItemPtr& equippingItem, uint8_t equipSlotIndex,
                  UITextKeys& gameMessage, int& unEquippingIndex);
bool EquipArmor(ICharacterData& character, int nonEquipIndex, uint8_t equipSlotIndex, UITextKeys& gameMessage);
bool UnEquipArmor(ICharacterData& character, int index, const UnEquipOptions& options, UITextKeys& gameMessage);

/// Pours one stack of the bag onto another of its kind, or else lets the two change places.
bool SwapOrMergeItem(ICharacterData& character, int fromIndex, int toIndex, UITextKeys& gameMessage);

// A target index outside its list means "wherever it fits". Onto another item, the two whole entries change places.
bool MoveItemToStorage(ICharacterData& character, const ItemListLimits& storageLimits, ItemList& storageItems,
                       int storageItemIndex, InventoryType inventoryType, int inventoryItemIndex,
                       int32_t inventoryItemAmount, uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage);
bool MoveItemFromStorage(ICharacterData& character, const ItemListLimits& storageLimits, ItemList& storageItems,
                         int storageItemIndex, int32_t storageItemAmount, InventoryType inventoryType,
                         int inventoryItemIndex, uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage);
bool SwapStorageItemWithEquipmentItem(ICharacterData& character, const ItemListLimits& storageLimits,
                                      ItemList& storageItems, int storageItemIndex, InventoryType inventoryType,
                                      uint8_t equipSlotIndexOrWeaponSet, UITextKeys& gameMessage);

/// Tries the dismantling on a copy of the bag (see Clone), which the caller may keep across several checks.
std::optional<DismantleYield> VerifyDismantleItem(const IPlayerCharacterData& character, int index, int32_t amount,
                                                  ItemList& simulatingNonEquipItems, UITextKeys& gameMessage);
bool DismantleItem(IPlayerCharacterData& character, int index, int32_t amount, UITextKeys& gameMessage);
/// Whole stacks; all of them or none.
bool DismantleItems(IPlayerCharacterData& character, std::span<const int32_t> selectedIndexes, UITextKeys& gameMessage);

bool SellItem(IPlayerCharacterData& character, int index, int32_t amount, UITextKeys& gameMessage);
/// Whole stacks; all of them or none.
bool SellItems(IPlayerCharacterData& character, std::span<const int32_t> selectedIndexes, UITextKeys& gameMessage);

// A hand is that of the weapon set in use, and needs no index.
/// True whenever the price was paid; the code tells how the roll went.
bool RefineItem(IPlayerCharacterData& character, InventoryType inventoryType, int index,
                std::span<const int32_t> enhancerDataIds, UITextKeys& gameMessage);
/// A negative `socketIndex` asks for the first empty socket.
bool EnhanceSocketItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, int32_t enhancerId,
                       int socketIndex, UITextKeys& gameMessage);
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, int socketIndex,
                            UITextKeys& gameMessage);
bool RepairItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, UITextKeys& gameMessage);
/// Repairs every worn or held piece that needs it, or none when the character cannot pay for all.
bool RepairEquipItems(IPlayerCharacterData& character, UITextKeys& gameMessage);

} // namespace CharacterInventoryExtensions
} // namespace Orvane
