#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// An offer that an item makes of itself in the cash shop.
struct CashShopItemGeneratingData {
    int32_t amount = 0;
    int32_t sellPriceCash = 0;
    int32_t sellPriceGold = 0;

    static void Describe(TypeBuilder<CashShopItemGeneratingData>& type);
};

} // namespace Orvane
