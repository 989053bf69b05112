/*
 * Describes the records that price a refine or a repair, and answers whether a character can pay.
 * GetEnhancement turns the offered ids into summed rates and a list of units to spend. CanRefine
 * adds the fixed materials to that list and lets the gameplay rule judge the money with the summed
 * gold reduction. Nothing is rolled or taken here. ItemRefine passes the preparation of related
 * data on to the price of every level and repair.
 */
#include "gamedata/upgrades/ItemRefine.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

void ItemRefineEnhancer::Describe(TypeBuilder<ItemRefineEnhancer>& type) {
    type.Field("item", &ItemRefineEnhancer::item);
    type.Field("increaseSuccessRate", &ItemRefineEnhancer::increaseSuccessRate);
    type.Field("decreaseRequireGoldRate", &ItemRefineEnhancer::decreaseRequireGoldRate);
    type.Field("chanceToNotDecreaseLevels", &ItemRefineEnhancer::chanceToNotDecreaseLevels);
    type.Field("chanceToNotDestroyItem", &ItemRefineEnhancer::chanceToNotDestroyItem);
}

void ItemRefineLevel::Describe(TypeBuilder<ItemRefineLevel>& type) {
    type.Base<Price>();
    type.Field("successRate", &ItemRefineLevel::successRate);
    type.Field("refineFailDecreaseLevels", &ItemRefineLevel::refineFailDecreaseLevels);
    type.Field("refineFailDestroyItem", &ItemRefineLevel::refineFailDestroyItem);
    type.Field("availableEnhancers", &ItemRefineLevel::availableEnhancers);
}

RefineEnhancement ItemRefineLevel::GetEnhancement(IPlayerCharacterData& character,
                                                  std::span<const int32_t> enhancerDataIds) const {
    RefineEnhancement enhancement;
    std::unordered_map<int32_t, int32_t> timesOffered;
    for (const int32_t dataId : enhancerDataIds) {
        BaseItem* item = ValueOr(GameInstance::Items, dataId);
        // An unknown id drops out before it is counted. For a known one, the count limits the
        // offers to what the bag holds: with 2 units and the id offered 3 times, the third is
        // skipped, so it adds no rate and is not spent.
        if (!item || ++timesOffered[dataId] > CountNonEquipItems(character, dataId))
            continue;
        enhancement.spent.push_back({item, 1});

        // Matched by the pointer to the item; if one is listed twice, only the first listing
        // counts.
        const auto enhancer = std::ranges::find(availableEnhancers, item, &ItemRefineEnhancer::item);
        if (enhancer == availableEnhancers.end())
            continue;
        // The sums have no upper limit here: two enhancers of 0.6 give 1.2.
        enhancement.total.increaseSuccessRate += enhancer->increaseSuccessRate;
        enhancement.total.decreaseRequireGoldRate += enhancer->decreaseRequireGoldRate;
        enhancement.total.chanceToNotDecreaseLevels += enhancer->chanceToNotDecreaseLevels;
        enhancement.total.chanceToNotDestroyItem += enhancer->chanceToNotDestroyItem;
    }
    return enhancement;
}

bool ItemRefineLevel::CanRefine(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                                UITextKeys& gameMessage) const {
    auto [total, materials] = GetEnhancement(character, enhancerDataIds);
    // One list for both, so an item that serves as enhancer and as material is needed for each: 1
    // offered and 2 required make 3.
    materials.insert(materials.end(), requireItems.begin(), requireItems.end());
    BaseGameplayRule& rule = *GameInstance::Singleton()->gameplayRule;
    const bool hasMoney = rule.CurrenciesEnoughToRefineItem(character, *this, total.decreaseRequireGoldRate);
    return CanAfford(character, hasMoney, materials, gameMessage);
}

void ItemRepairPrice::Describe(TypeBuilder<ItemRepairPrice>& type) {
    type.Base<Price>();
    type.Field("durabilityRate", &ItemRepairPrice::durabilityRate);
}

bool ItemRepairPrice::CanRepair(IPlayerCharacterData& character, UITextKeys& gameMessage) const {
    const bool hasMoney = GameInstance::Singleton()->gameplayRule->CurrenciesEnoughToRepairItem(character, *this);
    return CanAfford(character, hasMoney, requireItems, gameMessage);
}

void ItemRefine::Describe(TypeBuilder<ItemRefine>& type) {
    type.Base<BaseGameData>();
    type.Field("titleColor", &ItemRefine::titleColor);
    type.Field("levels", &ItemRefine::levels);
    type.Field("repairPrices", &ItemRefine::repairPrices);
}

void ItemRefine::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    for (const ItemRefineLevel& level : levels)
        level.PrepareRelatesData();
    for (const ItemRepairPrice& price : repairPrices)
        price.PrepareRelatesData();
}

} // namespace Orvane
