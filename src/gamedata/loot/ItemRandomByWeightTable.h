#pragma once

#include "gamedata/Lazy.h"
#include "gamedata/loot/ItemDrop.h"

namespace Orvane {

/// A table from which each use draws one item.
class ItemRandomByWeightTable : public Asset {
public:
    std::vector<ItemRandomByWeight> randomItems;

    static void Describe(TypeBuilder<ItemRandomByWeightTable>& type);

    /// The entries that have a weight.
    const WeightTable<ItemRandomByWeight>& CacheRandomItems() const;
    /// An entry without an item or an amount may be drawn, and then yields nothing.
    void RandomItem(const OnRandomItem& onRandomItem) const;

private:
    Lazy<WeightTable<ItemRandomByWeight>> _cacheRandomItems;
};

} // namespace Orvane
