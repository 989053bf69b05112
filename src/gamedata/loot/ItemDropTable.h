#pragma once

#include "gamedata/loot/ItemDrop.h"

namespace Orvane {

/// Drops that several monsters or chests share.
class ItemDropTable : public Asset {
public:
    std::vector<ItemDrop> randomItems;
    std::vector<CurrencyRandomAmount> randomCurrencies;

    static void Describe(TypeBuilder<ItemDropTable>& type);
};

} // namespace Orvane
