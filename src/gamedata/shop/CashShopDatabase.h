#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// Everything that the cash shop sells, apart from the offers that items make of themselves.
class CashShopDatabase : public Asset {
public:
    std::vector<CashShopItem*> cashStopItems;
    std::vector<CashPackage*> cashPackages;

    static void Describe(TypeBuilder<CashShopDatabase>& type);
};

} // namespace Orvane
