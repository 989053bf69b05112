/*
 * Draws one entry by weight from a cached table and reports its item and amount through a
 * callback.
 */
#include "gamedata/loot/ItemRandomByWeightTable.h"

namespace Orvane {

void ItemRandomByWeightTable::Describe(TypeBuilder<ItemRandomByWeightTable>& type) {
    type.Field("randomItems", &ItemRandomByWeightTable::randomItems);
}

const WeightTable<ItemRandomByWeight>& ItemRandomByWeightTable::CacheRandomItems() const {
    // The filter accepts entries without an item on purpose of the draw: beside an item of weight
    // 3, an empty entry of weight 1 yields nothing one time in four.
    return _cacheRandomItems.Get(
        [&](auto& table) { FillWeightTable(randomItems, [](const auto&) { return true; }, table); });
}

void ItemRandomByWeightTable::RandomItem(const OnRandomItem& onRandomItem) const {
    const ItemRandomByWeight drawn = WeightedRandomizer(CacheRandomItems()).TakeOne();
    if (drawn.item && drawn.maxAmount >= 1)
        onRandomItem(drawn.item, DrawItemAmount(drawn.minAmount, drawn.maxAmount));
}

} // namespace Orvane
