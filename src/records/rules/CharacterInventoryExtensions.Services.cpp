/*
 * Dismantles, sells, refines, sockets and repairs a player character's items. Selling and
 * dismantling turn the request into a list of BagPortion, verify the whole list and only then
 * change the bag and pay out, so one bad index refuses the entire request. Dismantling rehearses
 * on a copy of the bag, because returned items need room too. Refining, socket work and single
 * repairs are handed to ItemUpgrades, while RepairEquipItems first adds up one bill for all worn
 * and held pieces.
 */
#include "records/rules/CharacterInventoryExtensions.h"
#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "gamedata/upgrades/ItemUpgrades.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

/// Some units from one slot of the bag.
struct BagPortion {
    int index = 0;
    int32_t amount = 0;
};

/// The stacks at distinct indexes of the bag, or none when any index is not one.
/// The last comes first, so that taking one does not move those still to be taken.
std::vector<BagPortion> WholeStacks(const ICharacterData& character, std::span<const int32_t> selectedIndexes) {
    const ItemList& bag = character.NonEquipItems();
    std::vector<int32_t> indexes(selectedIndexes.begin(), selectedIndexes.end());
    // Sorting also brings duplicates next to each other, so comparing with the last stack is
    // enough to find them. A selection of 2, 5, 2 becomes 5, 2, 2 and is rejected at the second 2;
    // without that, one stack would be counted twice.
    std::ranges::sort(indexes, std::greater());
    std::vector<BagPortion> stacks;
    for (const int32_t index : indexes) {
        if (!bag.HasIndex(index) || (!stacks.empty() && stacks.back().index == index))
            return {};
        // A null entry becomes a portion of 0 units, which HoldsPortion later refuses.
        stacks.push_back({index, bag[index] ? bag[index]->amount : 0});
    }
    return stacks;
}

// Amounts below 1 are refused here, which keeps zero and negative requests away from the
// arithmetic that follows. On success gameMessage is left as it was.
bool HoldsPortion(const ICharacterData& character, BagPortion portion, UITextKeys& gameMessage) {
    const ItemList& bag = character.NonEquipItems();
    if (!bag.HasIndex(portion.index))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    if (portion.amount < 1 || IsEmptySlot(bag[portion.index]) || bag[portion.index]->amount < portion.amount)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    return true;
}

// Works in two passes. The first runs every portion through VerifyDismantleItem on one shared
// trial bag, so each sees the room used and freed by those before it; the second repeats the same
// steps on the real bag. A refusal in the first pass leaves the character unchanged.
bool DismantlePortions(IPlayerCharacterData& character, const std::vector<BagPortion>& portions,
                       UITextKeys& gameMessage) {
    // Covers an empty selection as well as one that WholeStacks rejected.
    if (portions.empty())
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    ItemList trial = Clone(character.NonEquipItems());
    std::vector<DismantleYield> yields;
    for (const auto [index, amount] : portions) {
        std::optional<DismantleYield> yield = VerifyDismantleItem(character, index, amount, trial, gameMessage);
        if (!yield)
            return false;
        yields.push_back(std::move(*yield));
    }
    // VerifyDismantleItem compares each yield alone with the gold the character has now. Several
    // may fit one by one and still exceed the limit together, so the sum is checked too, in 64
    // bits.
    int64_t returningGold = 0;
    for (const DismantleYield& yield : yields)
        returningGold += yield.returningGold;
    if (!GenericUtils::CanReceive(character.Gold(), returningGold))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_WILL_OVERWHELMING);

    // yields[i] belongs to portions[i], as the first pass added one yield for each portion in the
    // same order.
    for (size_t i = 0; i < portions.size(); ++i) {
        DecreaseItemsByIndex(character, portions[i].index, portions[i].amount);
        IncreaseItems(character, yields[i].returningItems);
        IncreaseCurrencies(character, yields[i].returningCurrencies);
        character.SetGold(character.Gold() + yields[i].returningGold);
    }
    // Left until the loop is done, so that closing gaps cannot shift an index still to be used.
    FillEmptySlots(character);
    return RuleParts::Accept(gameMessage);
}

/// What the gameplay rule pays for units of an item, counted in 64 bits.
int64_t SaleProceeds(const BaseItem& item, int32_t amount) {
    // The amount is widened before the multiplication: 50,000 units at a price of 100,000 make
    // 5,000,000,000, more than 32 bits can hold.
    return int64_t{amount} * item.SellPrice();
}

bool SellPortions(IPlayerCharacterData& character, const std::vector<BagPortion>& portions, UITextKeys& gameMessage) {
    if (portions.empty())
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    // Has to pass for all portions before the next loops, which use the entries at these indexes
    // without checking them again.
    if (!std::ranges::all_of(portions,
                             [&](BagPortion portion) { return HoldsPortion(character, portion, gameMessage); }))
        return false;
    int64_t proceeds = 0;
    for (const auto [index, amount] : portions)
        proceeds += SaleProceeds(*character.NonEquipItems()[index]->GetItem(), amount);
    if (!GenericUtils::CanReceive(character.Gold(), proceeds))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_DATA);

    for (const auto [index, amount] : portions) {
        // Looked up before the decrease, since the slot may hold nothing afterwards, while the
        // gameplay rule still needs the item to pay for it.
        const BaseItem& item = *character.NonEquipItems()[index]->GetItem();
        DecreaseItemsByIndex(character, index, amount);
        GameInstance::Singleton()->GameplayRule()->IncreaseCurrenciesWhenSellItem(character, item, amount);
    }
    FillEmptySlots(character);
    return RuleParts::Accept(gameMessage);
}

/// The worn and held pieces that can be repaired and need it, with the sum of their prices.
struct RepairBill {
    std::vector<ItemPlace> places;
    ItemRepairPrice price;
    // The exact sum. price.requireGold carries the same sum squeezed into its narrower type, so
    // only this field can show that the total went beyond it.
    int64_t gold = 0;

    void Add(ItemPlace place, const CharacterItemPtr& piece) {
        // Skips empty slots, items without refine data, items that have no durability and pieces
        // that are still whole. If nothing is left, places stays empty and RepairEquipItems
        // refuses.
        if (IsEmptySlot(piece) || !piece->GetItem()->GetItemRefine() || piece->GetMaxDurability() <= 0 ||
            !(piece->durability < piece->GetMaxDurability()))
            return;
        const ItemRepairPrice& own = piece->GetItem()->GetRepairPrice(piece->durability);
        places.push_back(place);
        // Materials and currencies are appended piece by piece without merging, so the same one
        // can appear several times in the bill.
        std::ranges::copy(own.requireItems, std::back_inserter(price.requireItems));
        std::ranges::copy(own.requireCurrencies, std::back_inserter(price.requireCurrencies));
        gold += own.requireGold;
        price.requireGold = RuleParts::Saturated(gold);
    }
};

} // namespace

inline namespace CharacterInventoryExtensions {

// The portion is checked against the character's bag but taken from the simulated one, which the
// caller may pass on from call to call. The character is not changed. After a refusal the
// simulated list may already lack the portion, so it should be dropped rather than reused.
std::optional<DismantleYield> VerifyDismantleItem(const IPlayerCharacterData& character, int index, int32_t amount,
                                                  ItemList& simulatingNonEquipItems, UITextKeys& gameMessage) {
    const auto refuse = [&](UITextKeys reason) {
        gameMessage = reason;
        return std::nullopt;
    };
    if (!HoldsPortion(character, {index, amount}, gameMessage))
        return std::nullopt;
    const CharacterItemPtr entry = character.NonEquipItems()[index];
    if (!GameInstance::Singleton()->dismantleFilter.Filter(entry))
        return refuse(UITextKeys::UI_ERROR_INVALID_ITEM_DATA);
    const ItemListLimits limits = GetItemListLimits(character);
    // Taken out before the test for room, so the space that the dismantled units free counts for
    // what they return. This lets a full bag dismantle a whole stack.
    if (!DecreaseItemsByIndex(simulatingNonEquipItems, index, amount, limits.isLimitSlot, false))
        return refuse(UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    DismantleReturns returns = BaseItem::GetDismantleReturnItems(entry, amount);
    if (IncreasingItemsWillOverwhelming(simulatingNonEquipItems, returns.items, limits,
                                        GetCaches(character).TotalItemWeight()))
        return refuse(UITextKeys::UI_ERROR_WILL_OVERWHELMING);

    // Computed and checked in 64 bits; the narrowing to 32 bits happens only in the result, after
    // the check.
    const int64_t returningGold = int64_t{amount} * entry->GetItem()->DismantleReturnGold();
    if (!GenericUtils::CanReceive(character.Gold(), returningGold))
        return refuse(UITextKeys::UI_ERROR_WILL_OVERWHELMING);

    // Lets the next portion find these items in the simulated bag and compete with them for room.
    IncreaseItems(simulatingNonEquipItems, returns.items);
    gameMessage = UITextKeys::NONE;
    return DismantleYield{static_cast<int32_t>(returningGold), std::move(returns.items), std::move(returns.currencies)};
}

bool DismantleItem(IPlayerCharacterData& character, int index, int32_t amount, UITextKeys& gameMessage) {
    return DismantlePortions(character, {{index, amount}}, gameMessage);
}

bool DismantleItems(IPlayerCharacterData& character, std::span<const int32_t> selectedIndexes,
                    UITextKeys& gameMessage) {
    return DismantlePortions(character, WholeStacks(character, selectedIndexes), gameMessage);
}

bool SellItem(IPlayerCharacterData& character, int index, int32_t amount, UITextKeys& gameMessage) {
    return SellPortions(character, {{index, amount}}, gameMessage);
}

bool SellItems(IPlayerCharacterData& character, std::span<const int32_t> selectedIndexes, UITextKeys& gameMessage) {
    return SellPortions(character, WholeStacks(character, selectedIndexes), gameMessage);
}

bool RefineItem(IPlayerCharacterData& character, InventoryType inventoryType, int index,
                std::span<const int32_t> enhancerDataIds, UITextKeys& gameMessage) {
    return ItemUpgrades::RefineItem(character, {inventoryType, index}, enhancerDataIds, gameMessage);
}

bool EnhanceSocketItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, int32_t enhancerId,
                       int socketIndex, UITextKeys& gameMessage) {
    return ItemUpgrades::EnhanceSocketItem(character, {inventoryType, index}, enhancerId, socketIndex, gameMessage);
}

bool RemoveEnhancerFromItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, int socketIndex,
                            UITextKeys& gameMessage) {
    const EnhancerRemoval& removal = GameInstance::Singleton()->enhancerRemoval;
    // The materials are tested first but taken last, so a failed removal costs nothing.
    if (!removal.CanRemove(character, gameMessage) ||
        !ItemUpgrades::RemoveEnhancerFromItem(character, {inventoryType, index}, socketIndex,
                                              removal.returnEnhancerItem, gameMessage))
        return false;
    TakeMaterials(character, removal.requireItems);
    return true;
}

bool RepairItem(IPlayerCharacterData& character, InventoryType inventoryType, int index, UITextKeys& gameMessage) {
    return ItemUpgrades::RepairItem(character, {inventoryType, index}, gameMessage);
}

// Covers the worn armour and the two hands that GetEquipWeapons returns, not the bag. The price of
// all pieces together is tested before the first repair, because testing them one by one could
// stop halfway through.
bool RepairEquipItems(IPlayerCharacterData& character, UITextKeys& gameMessage) {
    RepairBill bill;
    bill.Add({InventoryType::EquipWeaponRight}, character.GetEquipWeapons()->rightHand);
    bill.Add({InventoryType::EquipWeaponLeft}, character.GetEquipWeapons()->leftHand);
    for (int index = 0; index < character.EquipItems().Count(); ++index)
        bill.Add({InventoryType::EquipItems, index}, character.EquipItems()[index]);
    if (bill.places.empty())
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_CANNOT_REPAIR);
    // Must come before CanRepair, which sees only the saturated gold and could accept a total that
    // is really higher.
    if (bill.gold > INT32_MAX)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS);
    if (!bill.price.CanRepair(character, gameMessage))
        return false;

    // Stops at the first piece that ItemUpgrades refuses and leaves its reason in gameMessage;
    // pieces before it stay repaired.
    return std::ranges::all_of(
        bill.places, [&](ItemPlace place) { return ItemUpgrades::RepairItem(character, place, gameMessage); });
}

} // namespace CharacterInventoryExtensions
} // namespace Orvane
