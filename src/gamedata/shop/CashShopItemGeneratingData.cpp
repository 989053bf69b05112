/*
 * Registers the amount and the two prices, in cash and in gold, of an offer that an item makes.
 */
#include "gamedata/shop/CashShopItemGeneratingData.h"

namespace Orvane {

void CashShopItemGeneratingData::Describe(TypeBuilder<CashShopItemGeneratingData>& type) {
    type.Field("amount", &CashShopItemGeneratingData::amount);
    type.Field("sellPriceCash", &CashShopItemGeneratingData::sellPriceCash);
    type.Field("sellPriceGold", &CashShopItemGeneratingData::sellPriceGold);
}

} // namespace Orvane
