#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// One entry of a shop, with the price of a unit.
struct NpcSellItem {
    BaseItem* item = nullptr;
    int32_t sellPrice = 0;
    std::vector<CurrencyAmount> sellPrices;

    static void Describe(TypeBuilder<NpcSellItem>& type);
};

} // namespace Orvane
