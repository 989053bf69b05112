/*
 * Registers the prices and prize list of a gacha and draws prizes from it by weight. Taking
 * payment is left to the caller.
 */
#include "gamedata/shop/Gacha.h"

namespace Orvane {

void Gacha::Describe(TypeBuilder<Gacha>& type) {
    type.Base<BaseGameData>();
    type.Field("externalIconUrl", &Gacha::externalIconUrl);
    type.Field("singleModeOpenPrice", &Gacha::singleModeOpenPrice);
    type.Field("multipleModeOpenPrice", &Gacha::multipleModeOpenPrice);
    type.Field("multipleModeOpenCount", &Gacha::multipleModeOpenCount);
    type.Field("randomItems", &Gacha::randomItems);
}

const WeightTable<ItemRandomByWeight>& Gacha::CacheRandomItems() const {
    // An entry counts as a prize only with an item and a maximum of at least 1, so one with
    // maxAmount 0 fails.
    const auto isPrize = [](const ItemRandomByWeight& entry) { return entry.item && entry.maxAmount >= 1; };
    return _cacheRandomItems.Get([&](auto& table) { FillWeightTable(randomItems, isPrize, table); });
}

std::vector<RewardedItem> Gacha::GetRandomedItems(int count) const {
    std::vector<RewardedItem> prizes;
    // With no prize to draw from, the result is empty whatever the count.
    if (CacheRandomItems().empty())
        return prizes;
    for (int draw = 0; draw < count; ++draw) {
        // Each draw starts a new randomizer on the same table, so one prize can come up
        // repeatedly.
        const ItemRandomByWeight prize = WeightedRandomizer(CacheRandomItems()).TakeOne();
        const int32_t amount = DrawItemAmount(prize.minAmount, prize.maxAmount);
        prizes.push_back(
            {.item = prize.item, .level = 1, .amount = amount, .randomSeed = Random::Range(INT32_MIN, INT32_MAX)});
    }
    return prizes;
}

} // namespace Orvane
