#pragma once

#include "core/random/WeightedRandomizer.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// Receives each item that a draw yields.
using OnRandomItem = std::function<void(BaseItem* item, int32_t amount)>;

/// From `minAmount` up to but not including `maxAmount`; exactly `maxAmount` when there is no minimum.
int32_t DrawItemAmount(int32_t minAmount, int32_t maxAmount);

/// An item that drops by a chance of its own.
struct ItemDrop {
    BaseItem* item = nullptr;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    /// 1 or more always drops.
    float dropRate = 0;

    static void Describe(TypeBuilder<ItemDrop>& type);
    BaseItem* Definition() const { return item; }
};

/// A sum of a currency, from `minAmount` up to but not including `maxAmount`.
struct CurrencyRandomAmount {
    Currency* currency = nullptr;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;

    static void Describe(TypeBuilder<CurrencyRandomAmount>& type);
    Currency* Definition() const { return currency; }
};

/// An entry of a table from which exactly one is drawn.
struct ItemRandomByWeight {
    BaseItem* item = nullptr;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    int32_t randomWeight = 0;

    static void Describe(TypeBuilder<ItemRandomByWeight>& type);
    BaseItem* Definition() const { return item; }
    bool operator==(const ItemRandomByWeight&) const = default;
};

/// An entry of the table of what a harvest yields.
struct ItemDropForHarvestable {
    BaseItem* item = nullptr;
    float amountPerDamage = 0;
    int32_t randomWeight = 0;

    static void Describe(TypeBuilder<ItemDropForHarvestable>& type);
    BaseItem* Definition() const { return item; }
    bool operator==(const ItemDropForHarvestable&) const = default;
};

/// Adds the entries that have a weight and are usable to a table. Entries that are alike in every field count once.
template <class Entry>
void FillWeightTable(const std::vector<Entry>& entries, auto isUsable, WeightTable<Entry>& table) {
    for (const Entry& entry : entries) {
        const std::pair row(entry, entry.randomWeight);
        if (entry.randomWeight > 0 && isUsable(entry) && !Contains(table, row))
            table.push_back(row);
    }
}

} // namespace Orvane
