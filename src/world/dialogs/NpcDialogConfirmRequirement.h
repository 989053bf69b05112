#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// What an NPC charges for a warp or for saving a respawn point.
struct NpcDialogConfirmRequirement {
    int32_t gold = 0;
    std::vector<CurrencyAmount> currencyAmounts;
    std::vector<ItemAmount> itemAmounts;

    static void Describe(TypeBuilder<NpcDialogConfirmRequirement>& type);

    bool HasConfirmConditions() const { return gold > 0 || !currencyAmounts.empty() || !itemAmounts.empty(); }
};

} // namespace Orvane
