/*
 * Adds, removes, counts and tests stacks of items in a list, most often the character's bag.
 * Overloads for the different kinds of input are turned into item entries and share one adding
 * path, while removal by item or by ammo type shares one taking path. The overloads on character
 * data supply the bag, its limits and the cached totals to those that work on a bare list. Adding
 * does not check the limits, so callers ask the overwhelming tests first. With limited slots an
 * emptied slot stays in place as a blank; without them it leaves the list.
 */
#include "records/rules/ItemStacks.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/loot/RewardedItem.h"
#include "records/caches/CharacterDataCache.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

// The entry that an element of a list of increases stands for, or null.

CharacterItemPtr EntryFor(const ItemAmount& element) {
    // An element of this kind carries no level, so the entry is made at level 1. A null here makes
    // the callers skip the element.
    return element.item && element.amount > 0 ? CharacterItem::Create(*element.item, 1, element.amount) : nullptr;
}

CharacterItemPtr EntryFor(const RewardedItem& element) {
    if (!element.item || element.amount < 1)
        return nullptr;
    return CharacterItem::Create(*element.item, element.level, element.amount, element.randomSeed);
}

CharacterItemPtr EntryFor(const CharacterItemPtr& element) {
    // A copy, so that the entry later given to the callback is not the caller's own.
    return NotEmptySlot(element) ? element->Clone() : nullptr;
}

/// Adds the items to a copy of the list by the very rule that would add them to the list. The first is tried against
/// the list itself, and the copy is made only when another is tried after it: most tries are of one item.
bool AnyWillOverwhelm(const ItemList& itemList, const auto& increasingItems, const ItemListLimits& limits,
                      float totalItemWeight) {
    // Stands in for the list when slots are not limited, since the test then answers before it
    // looks at any entry.
    const ItemList unlimited;
    std::optional<ItemList> trial;
    CharacterItemPtr passed;
    for (const auto& element : increasingItems) {
        const CharacterItemPtr entry = EntryFor(element);
        if (!entry)
            continue;
        // The element that passed last is put into the copy only now that another follows. With
        // one free slot and two different items, the first passes against the list itself; the
        // second is tried against a copy where that slot is taken, and is refused.
        if (limits.isLimitSlot && passed) {
            // IncreaseItems changes amounts through the shared entries, so the copy needs entries
            // of its own or the trial would alter the real list.
            if (!trial)
                trial = Clone(itemList);
            IncreaseItems(*trial, passed);
        }
        const ItemList& tried = !limits.isLimitSlot ? unlimited : trial ? *trial : itemList;
        if (IncreasingItemsWillOverwhelming(tried, entry->dataId, entry->amount, limits, totalItemWeight))
            return true;
        passed = entry;
    }
    return false;
}

void IncreaseEach(ItemList& itemList, const auto& increasingItems, const ItemIncreased& onIncrease) {
    for (const auto& element : increasingItems) {
        const CharacterItemPtr entry = EntryFor(element);
        // The callback runs once per element with its full amount, however many stacks it was
        // spread over. Null entries are refused by IncreaseItems and are not reported.
        if (IncreaseItems(itemList, entry) && onIncrease)
            onIncrease(entry);
    }
}

auto IsStackOf(int32_t dataId) {
    return [dataId](const CharacterItemPtr& entry) { return NotEmptySlot(entry) && entry->dataId == dataId; };
}

// A null ammo type matches nothing, and an empty isSpared spares nothing. The predicate holds
// isSpared by reference, so it must not outlive the call that it is made for.
auto IsStackOf(const AmmoType* ammoType, const ItemSpared& isSpared) {
    return [ammoType, &isSpared](const CharacterItemPtr& entry) {
        const IAmmoItem* ammo = NotEmptySlot(entry) ? entry->GetAmmoItem() : nullptr;
        return ammoType && ammo && ammo->GetAmmoType() == ammoType && !(isSpared && isSpared(*entry));
    };
}

int32_t CountUnits(const ItemList& itemList, auto matches) {
    // Summed in 64 bits, so that several large stacks cannot overflow before the total is brought
    // back to 32.
    int64_t units = 0;
    for (const CharacterItemPtr& entry : itemList) {
        if (matches(entry))
            units += entry->amount;
    }
    return RuleParts::Saturated(units);
}

/// Walks from the end, so that a stack which leaves the list moves none of those still to be visited.
bool TakeUnits(ItemList& itemList, auto matches, int32_t amount, bool isLimitSlot, auto onTake) {
    // The whole amount is checked before anything is taken, so a shortage leaves the list
    // untouched. An amount of 0 succeeds and takes nothing.
    if (amount < 0 || CountUnits(itemList, matches) < amount)
        return false;
    for (int index = itemList.Count() - 1; index >= 0 && amount > 0; --index) {
        if (!matches(itemList[index]))
            continue;
        // With stacks of 5 and 3 and an amount of 6, the last stack gives 3 and the first gives
        // the other 3, keeping 2.
        const int32_t taken = std::min(amount, itemList[index]->amount);
        // Called before the decrease, while the entry is still at this index with its old amount;
        // DecreaseAmmos reads it there.
        onTake(index, taken);
        DecreaseItemsByIndex(itemList, index, taken, isLimitSlot, true);
        amount -= taken;
    }
    return true;
}

bool BagHasSlots() {
    return GameInstance::Singleton()->IsLimitInventorySlot();
}

} // namespace

inline namespace CharacterDataExtensions {

float GetTotalItemWeight(const ItemList& itemList) {
    float weight = 0;
    for (const CharacterItemPtr& entry : itemList) {
        if (NotEmptySlot(entry))
            weight += entry->GetItem()->Weight() * static_cast<float>(entry->amount);
    }
    return weight;
}

int32_t GetTotalItemSlot(const ItemList& itemList) {
    // Counts occupied slots, not units: a stack of 50 is one.
    return static_cast<int32_t>(std::ranges::count_if(itemList, [](const auto& entry) { return NotEmptySlot(entry); }));
}

ItemListLimits GetItemListLimits(const ICharacterData& data) {
    const CharacterDataCache& cache = GetCaches(data);
    return {GameInstance::Singleton()->IsLimitInventoryWeight(), cache.LimitItemWeight(), BagHasSlots(),
            cache.LimitItemSlot()};
}

void FillEmptySlots(ItemList& itemList, bool isLimitSlot, int32_t slotLimit) {
    // Without slots, or when filling is switched off, the target is 0, so the loops below remove
    // the blanks and add none.
    const int wantedCount = isLimitSlot && !GameInstance::Singleton()->doNotFillEmptySlots ? slotLimit : 0;
    // Going from the end drops the last blanks first, so earlier items keep their index where
    // possible. Only blanks are removed: a list of 6 with one blank and a limit of 4 stops at 5.
    for (int index = itemList.Count() - 1; index >= 0 && itemList.Count() > wantedCount; --index) {
        if (IsEmptySlot(itemList[index]))
            itemList.RemoveAt(index);
    }
    for (int index = 0; index < itemList.Count(); ++index) {
        // Entries that count as empty are replaced where they are, so the items around them do not
        // move.
        if (IsEmpty(itemList[index]))
            itemList.Set(index, CharacterItem::CreateEmptySlot());
    }
    for (int index = itemList.Count(); index < wantedCount; ++index)
        itemList.Add(CharacterItem::CreateEmptySlot());
}

void FillEmptySlots(ICharacterData& data, bool recacheStats) {
    // Marked before the limit is read below, because the limit comes from these caches.
    if (recacheStats)
        MarkToMakeCaches(data);
    FillEmptySlots(data.NonEquipItems(), BagHasSlots(), BagHasSlots() ? GetCaches(data).LimitItemSlot() : 0);
}

int IndexOfEmptyItemSlot(const ItemList& itemList) {
    return itemList.FindIndex([](const CharacterItemPtr& entry) { return IsEmptySlot(entry); });
}

int IndexOfEmptyNonEquipItemSlot(const ICharacterData& data) {
    return IndexOfEmptyItemSlot(data.NonEquipItems());
}

int AddOrSetItems(ItemList& itemList, CharacterItemPtr characterItem, int expectedIndex) {
    // The expected slot is used only if it exists and is empty. An occupied one is not
    // overwritten; the item goes to the first empty slot instead, or to the end of the list.
    const bool isExpectedSlotFree = itemList.HasIndex(expectedIndex) && IsEmptySlot(itemList[expectedIndex]);
    const int index = isExpectedSlotFree ? expectedIndex : IndexOfEmptyItemSlot(itemList);
    if (index >= 0) {
        itemList.Set(index, std::move(characterItem));
        return index;
    }
    itemList.Add(std::move(characterItem));
    return itemList.Count() - 1;
}

int AddOrSetNonEquipItems(ICharacterData& data, CharacterItemPtr characterItem, int expectedIndex) {
    return AddOrSetItems(data.NonEquipItems(), std::move(characterItem), expectedIndex);
}

bool UnEquipItemWillOverwhelming(const ICharacterData& data, int unEquipCount) {
    // Filling the bag exactly is allowed: with a limit of 20 and 19 slots taken, one piece fits
    // and two do not.
    return BagHasSlots() && GetCaches(data).LimitItemSlot() < GetCaches(data).TotalItemSlot() + unEquipCount;
}

bool IncreasingItemsWillOverwhelming(const ItemList& itemList, int32_t dataId, int32_t amount,
                                     const ItemListLimits& limits, float totalItemWeight) {
    const BaseItem* item = ValueOr(GameInstance::Items, dataId);
    // Nothing to add counts as fitting, and so does an id that is not registered.
    if (amount < 1 || !item)
        return false;
    // Only the weight passed in is compared, and a total exactly at the limit passes.
    if (limits.isLimitWeight && totalItemWeight > limits.weightLimit)
        return true;
    if (!limits.isLimitSlot)
        return false;
    const int64_t maxStack = item->MaxStack();
    // Slots that the list has not grown into yet count as whole free stacks, and a list already
    // past the limit counts as 0, not as negative room. With a limit of 10, 8 entries and stacks
    // of 20, this gives 40. A blank among the entries adds 20 and a stack of 15 of the same item
    // adds 5, so 65 units fit and 66 do not.
    int64_t room = std::max<int64_t>(int64_t{limits.slotLimit} - itemList.Count(), 0) * maxStack;
    for (const CharacterItemPtr& entry : itemList) {
        if (IsEmptySlot(entry))
            room += maxStack;
        else if (entry->dataId == dataId)
            room += std::max<int64_t>(maxStack - entry->amount, 0);
    }
    return amount > room;
}

bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const ItemAmount> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight) {
    return AnyWillOverwhelm(itemList, increasingItems, limits, totalItemWeight);
}

bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const RewardedItem> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight) {
    return AnyWillOverwhelm(itemList, increasingItems, limits, totalItemWeight);
}

bool IncreasingItemsWillOverwhelming(const ItemList& itemList, std::span<const CharacterItemPtr> increasingItems,
                                     const ItemListLimits& limits, float totalItemWeight) {
    return AnyWillOverwhelm(itemList, increasingItems, limits, totalItemWeight);
}

bool IncreasingItemsWillOverwhelming(const ICharacterData& data, int32_t dataId, int32_t amount) {
    return IncreasingItemsWillOverwhelming(data.NonEquipItems(), dataId, amount, GetItemListLimits(data),
                                           GetCaches(data).TotalItemWeight());
}

bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const ItemAmount> increasingItems) {
    return AnyWillOverwhelm(data.NonEquipItems(), increasingItems, GetItemListLimits(data),
                            GetCaches(data).TotalItemWeight());
}

bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const RewardedItem> increasingItems) {
    return AnyWillOverwhelm(data.NonEquipItems(), increasingItems, GetItemListLimits(data),
                            GetCaches(data).TotalItemWeight());
}

bool IncreasingItemsWillOverwhelming(const ICharacterData& data, std::span<const CharacterItemPtr> increasingItems) {
    return AnyWillOverwhelm(data.NonEquipItems(), increasingItems, GetItemListLimits(data),
                            GetCaches(data).TotalItemWeight());
}

// Tops up stacks of the same item first and opens new ones for the rest. Adding 25 with stacks of
// at most 20 and one stack at 18 puts 2 there, then makes stacks of 20 and 3. Matching goes by
// data id alone.
bool IncreaseItems(ItemList& itemList, const CharacterItemPtr& increasingItem) {
    if (IsEmptySlot(increasingItem))
        return false;
    // The caller's reference may point into the very list that is about to grow.
    const CharacterItemPtr model = increasingItem;
    const auto isSameItem = IsStackOf(model->dataId);
    const int32_t maxStack = model->GetMaxStack();
    int32_t left = model->amount;
    for (int index = 0; index < itemList.Count() && left > 0; ++index) {
        // Copies the pointer, not the entry, so the amount below changes in the list's own entry.
        const CharacterItemPtr stack = itemList[index];
        if (!isSameItem(stack) || stack->amount >= maxStack)
            continue;
        const int32_t added = std::min(left, maxStack - stack->amount);
        stack->amount += added;
        left -= added;
        itemList.Set(index, stack);
    }
    // Each turn takes off at most maxStack, so the loop ends only if that is at least 1.
    while (left > 0) {
        // Each new stack is a separate clone; sharing the model would make all of them show one
        // amount.
        const CharacterItemPtr stack = model->Clone(true);
        stack->amount = std::min(left, maxStack);
        left -= stack->amount;
        AddOrSetItems(itemList, stack);
    }
    return true;
}

void IncreaseItems(ItemList& itemList, std::span<const ItemAmount> increasingItems, const ItemIncreased& onIncrease) {
    IncreaseEach(itemList, increasingItems, onIncrease);
}

void IncreaseItems(ItemList& itemList, std::span<const RewardedItem> increasingItems, const ItemIncreased& onIncrease) {
    IncreaseEach(itemList, increasingItems, onIncrease);
}

void IncreaseItems(ItemList& itemList, std::span<const CharacterItemPtr> increasingItems,
                   const ItemIncreased& onIncrease) {
    IncreaseEach(itemList, increasingItems, onIncrease);
}

bool IncreaseItems(ICharacterData& data, const CharacterItemPtr& increasingItem, const ItemIncreased& onIncrease) {
    if (!IncreaseItems(data.NonEquipItems(), increasingItem))
        return false;
    // The callback gets the caller's own entry here, not a copy as in the overloads for several
    // items.
    if (onIncrease)
        onIncrease(increasingItem);
    return true;
}

void IncreaseItems(ICharacterData& data, std::span<const ItemAmount> increasingItems, const ItemIncreased& onIncrease) {
    IncreaseEach(data.NonEquipItems(), increasingItems, onIncrease);
}

void IncreaseItems(ICharacterData& data, std::span<const RewardedItem> increasingItems,
                   const ItemIncreased& onIncrease) {
    // Rewards reach a character at level 1 whatever level they carry. The level is changed on a
    // copy, as the span is read-only, and the overload on a bare list keeps the given level.
    std::vector<RewardedItem> rewards(increasingItems.begin(), increasingItems.end());
    for (RewardedItem& reward : rewards)
        reward.level = 1;
    IncreaseEach(data.NonEquipItems(), rewards, onIncrease);
}

void IncreaseItems(ICharacterData& data, std::span<const CharacterItemPtr> increasingItems,
                   const ItemIncreased& onIncrease) {
    IncreaseEach(data.NonEquipItems(), increasingItems, onIncrease);
}

bool DecreaseItems(ItemList& itemList, int32_t dataId, int32_t amount, bool isLimitInventorySlot,
                   OrderedMap<int, int32_t>* decreaseItems) {
    if (decreaseItems)
        decreaseItems->clear();
    // The recorded indexes are positions from before the call, because a removal at a higher index
    // does not shift the lower ones. On a shortage the map stays empty.
    return TakeUnits(itemList, IsStackOf(dataId), amount, isLimitInventorySlot, [&](int index, int32_t taken) {
        if (decreaseItems)
            decreaseItems->emplace(index, taken);
    });
}

bool DecreaseItems(ICharacterData& data, int32_t dataId, int32_t amount, OrderedMap<int, int32_t>* decreaseItems) {
    return DecreaseItems(data.NonEquipItems(), dataId, amount, BagHasSlots(), decreaseItems);
}

// Each item is taken in full or not at all, independently of the others: one that the bag cannot
// cover is left alone while the rest are still taken.
void DecreaseItems(ICharacterData& character, const ItemAmounts& itemAmounts, float multiplier) {
    for (const auto& [item, amount] : itemAmounts) {
        if (item)
            DecreaseItems(character, item->DataId(), RuleParts::Scaled(amount, multiplier));
    }
}

void DecreaseItems(ICharacterData& character, std::span<const ItemAmount> itemAmounts, float multiplier) {
    for (const auto& [item, amount] : itemAmounts) {
        if (item)
            DecreaseItems(character, item->DataId(), RuleParts::Scaled(amount, multiplier));
    }
}

void DecreaseItems(ICharacterData& character, std::span<const CharacterItemPtr> itemAmounts, float multiplier) {
    // The entries may be the bag's own, which change as they are taken.
    std::vector<ItemAmount> amounts;
    for (const CharacterItemPtr& entry : itemAmounts) {
        // The amounts are fixed here, before anything is taken. An entry without a definition is
        // stored with a null item, which the overload above skips.
        if (entry)
            amounts.push_back({entry->GetItem(), entry->amount});
    }
    DecreaseItems(character, amounts, multiplier);
}

bool DecreaseItemsByIndex(ItemList& itemList, int index, int32_t amount, bool isLimitInventorySlot,
                          bool adjustMaxAmount) {
    if (amount < 1 || !itemList.HasIndex(index) || IsEmptySlot(itemList[index]))
        return false;
    const CharacterItemPtr stack = itemList[index];
    // With adjustMaxAmount, asking for more than the stack holds empties it; without it, the
    // request is refused and nothing changes.
    if (stack->amount < amount && !adjustMaxAmount)
        return false;
    if (stack->amount > amount) {
        stack->amount -= amount;
        itemList.Set(index, stack);
    } else if (isLimitInventorySlot) {
        // The blank keeps the slot, so the other items stay at their indexes.
        itemList.Set(index, CharacterItem::Empty());
    } else {
        // Moves every later entry down by one, so a caller that removes several by index has to go
        // from the end.
        itemList.RemoveAt(index);
    }
    return true;
}

bool DecreaseItemsByIndex(ICharacterData& data, int index, int32_t amount, bool adjustMaxAmount) {
    return DecreaseItemsByIndex(data.NonEquipItems(), index, amount, BagHasSlots(), adjustMaxAmount);
}

bool DecreaseAmmos(ICharacterData& data, const AmmoType* ammoType, int32_t amount, DamageAmounts& increaseDamages,
                   OrderedMap<CharacterItemPtr, int32_t>* decreaseItems, const ItemSpared& isSpared) {
    // Cleared before the checks, so that a failed call does not leave results from an earlier one.
    increaseDamages.clear();
    if (decreaseItems)
        decreaseItems->clear();
    ItemList& bag = data.NonEquipItems();
    bool isFirstStack = true;
    // An amount of 0 fails here, although TakeUnits alone would accept it.
    return amount > 0 &&
           TakeUnits(bag, IsStackOf(ammoType, isSpared), amount, BagHasSlots(), [&](int index, int32_t taken) {
               // Damage comes from the first stack visited, the matching one nearest the end of
               // the bag. If the shot also uses up other stacks, their levels do not count.
               if (std::exchange(isFirstStack, false))
                   increaseDamages = GetIncreaseDamages(bag[index]->GetItem(), bag[index]->level);
               if (decreaseItems)
                   decreaseItems->emplace(bag[index]->Clone(), taken);
           });
}

bool HasOneInNonEquipItems(const ICharacterData& data, int32_t dataId) {
    return std::ranges::any_of(data.NonEquipItems(), IsStackOf(dataId));
}

int32_t CountNonEquipItems(const ICharacterData& data, int32_t dataId) {
    return CountUnits(data.NonEquipItems(), IsStackOf(dataId));
}

int32_t CountAmmos(const ICharacterData& data, const AmmoType* ammoType, const ItemSpared& isSpared) {
    // Uses the same match as DecreaseAmmos, so with the same isSpared the count tells how much
    // that function can take.
    return CountUnits(data.NonEquipItems(), IsStackOf(ammoType, isSpared));
}

} // namespace CharacterDataExtensions
} // namespace Orvane
