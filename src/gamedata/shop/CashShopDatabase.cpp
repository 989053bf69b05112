/*
 * Registers the two lists of the cash shop, its offers and its cash packages, under their members'
 * names.
 */
#include "gamedata/shop/CashShopDatabase.h"

#include "gamedata/shop/CashPackage.h"
#include "gamedata/shop/CashShopItem.h"

namespace Orvane {

void CashShopDatabase::Describe(TypeBuilder<CashShopDatabase>& type) {
    type.Field("cashStopItems", &CashShopDatabase::cashStopItems);
    type.Field("cashPackages", &CashShopDatabase::cashPackages);
}

} // namespace Orvane
