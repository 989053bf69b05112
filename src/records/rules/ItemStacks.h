#pragma once

#include "records/ICharacterData.h"

#include <functional>
#include <span>

namespace Orvane {

class AmmoType;
struct RewardedItem;

/// How much a list of items may hold.
struct ItemListLimits {
    bool isLimitWeight = false;
    float weightLimit = 0;
    bool isLimitSlot = false;
    int32_t slotLimit = 0;
};

/// Hears of each entry that was added, with the whole amount.
using ItemIncreased = std::function<void(const CharacterItemPtr&)>;
/// Whether a rule leaves this entry alone, as though the bag did not hold it. An empty one leaves none.
using ItemSpared = std::function<bool(const CharacterItem&)>;

/// Adding and taking items. A rule that is given a character works on its bag, with its limits.
inline namespace CharacterDataExtensions {

float GetTotalItemWeight(const ItemList& itemList);
/// The number of slots that hold something.
int32_t GetTotalItemSlot(const ItemList& itemList);
ItemListLimits GetItemListLimits(const ICharacterData& data);

/// Pads or trims the list to its slot limit, or closes its gaps when it has none. No item is ever dropped.
void FillEmptySlots(ItemList& itemList, bool isLimitSlot, int32_t slotLimit);
/// `recacheStats` is for a change that may have moved the slot limit.
void FillEmptySlots(ICharacterData& data, bool recacheStats = false);

int IndexOfEmptyItemSlot(const ItemList& itemList);
int IndexOfEmptyNonEquipItemSlot(const ICharacterData& data);
/// Puts this very entry in the expected slot if that is empty, else in the first empty one, else at the end.
/// Returns where.
int AddOrSetItems(ItemList& itemList, CharacterItemPtr characterItem, int expectedIndex = -1);
int AddOrSetNonEquipItems(ICharacterData& data, CharacterItemPtr characterItem, int expectedIndex = -1);

bool UnEquipItemWillOverwhelming(const ICharacterData& data, int unEquipCount = 1);

// Whether the items would not fit. By weight that is so only when the list is over its limit already.
bool IncreasingItemsWillOverwhelming(const ItemList& itemList, int32_t dataId, int32_t amount,
                                     const ItemListLimits& limits, float totalItemWeight);
bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const ItemAmount> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight);
bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const RewardedItem> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight);
bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const CharacterItemPtr> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight);
bool IncreasingItemsWillOverwhelming(const ICharacterData& data, int32_t dataId, int32_t amount);
bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const ItemAmount> increasingItems);
bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const RewardedItem> increasingItems);
bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const CharacterItemPtr> increasingItems);

/// Tops up the stacks of the item, and puts copies with new ids in further slots. False only for an empty slot.
/// No increase looks at a limit: ask IncreasingItemsWillOverwhelming first.
bool IncreaseItems(ItemList& itemList, const CharacterItemPtr& increasingItem);
void IncreaseItems(ItemList& itemList, std::span<const ItemAmount> increasingItems,
                   const ItemIncreased& onIncrease = {});
void IncreaseItems(ItemList& itemList, std::span<const RewardedItem> increasingItems,
                   const ItemIncreased& onIncrease = {});
void IncreaseItems(ItemList& itemList, std::span<const CharacterItemPtr> increasingItems,
                   const ItemIncreased& onIncrease = {});
bool IncreaseItems(ICharacterData& data, const CharacterItemPtr& increasingItem, const ItemIncreased& onIncrease = {});
void IncreaseItems(ICharacterData& data, std::span<const ItemAmount> increasingItems,
                   const ItemIncreased& onIncrease = {});
/// The rewards arrive at level 1.
void IncreaseItems(ICharacterData& data, std::span<const RewardedItem> increasingItems,
                   const ItemIncreased& onIncrease = {});
void IncreaseItems(ICharacterData& data, std::span<const CharacterItemPtr> increasingItems,
                   const ItemIncreased& onIncrease = {});

/// Takes all of the amount, from the last stacks first, or nothing. `decreaseItems` receives what each index gave.
bool DecreaseItems(ItemList& itemList, int32_t dataId, int32_t amount, bool isLimitInventorySlot,
                   Engine::OrderedMap<int, int32_t>* decreaseItems = nullptr);
bool DecreaseItems(ICharacterData& data, int32_t dataId, int32_t amount,
                   Engine::OrderedMap<int, int32_t>* decreaseItems = nullptr);
// Each item is taken or left on its own: ask HasEnoughNonEquipItemAmounts first.
void DecreaseItems(ICharacterData& character, const ItemAmounts& itemAmounts, float multiplier = 1);
void DecreaseItems(ICharacterData& character, std::span<const ItemAmount> itemAmounts, float multiplier = 1);
void DecreaseItems(ICharacterData& character, std::span<const CharacterItemPtr> itemAmounts, float multiplier = 1);
/// `adjustMaxAmount` takes what is there when that is less. Without slots, a stack that is used up leaves no gap,
/// and the later indexes move.
bool DecreaseItemsByIndex(ItemList& itemList, int index, int32_t amount, bool isLimitInventorySlot,
                          bool adjustMaxAmount);
bool DecreaseItemsByIndex(ICharacterData& data, int index, int32_t amount, bool adjustMaxAmount = false);

/// Takes all of the amount or nothing, from the stacks that `isSpared` does not spare. `increaseDamages` is what the
/// last of those stacks in the bag adds to a shot.
bool DecreaseAmmos(ICharacterData& data, const AmmoType* ammoType, int32_t amount, DamageAmounts& increaseDamages,
                   Engine::OrderedMap<CharacterItemPtr, int32_t>* decreaseItems = nullptr,
                   const ItemSpared& isSpared = {});

bool HasOneInNonEquipItems(const ICharacterData& data, int32_t dataId);
int32_t CountNonEquipItems(const ICharacterData& data, int32_t dataId);
/// The rounds of the stacks that `isSpared` does not spare.
int32_t CountAmmos(const ICharacterData& data, const AmmoType* ammoType, const ItemSpared& isSpared = {});

} // namespace CharacterDataExtensions
} // namespace Orvane
