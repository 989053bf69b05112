/*
 * Draws amounts for drops and describes the fields of the drop entries, which loot tables and
 * harvestables hold in their lists.
 */
#include "gamedata/loot/ItemDrop.h"

#include "gamedata/characters/Currency.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

// Without a positive minimum nothing is random: (0, 5) gives 5, while (2, 5) gives 2, 3 or 4. A
// maximum below the minimum is raised to it, so the range is never reversed. With (0, 0) the
// result is 0, so a caller that needs a real amount must check for it.
int32_t DrawItemAmount(int32_t minAmount, int32_t maxAmount) {
    return minAmount > 0 ? Random::Range(minAmount, std::max(minAmount, maxAmount)) : maxAmount;
}

void ItemDrop::Describe(TypeBuilder<ItemDrop>& type) {
    type.Field("item", &ItemDrop::item);
    type.Field("minAmount", &ItemDrop::minAmount);
    type.Field("maxAmount", &ItemDrop::maxAmount);
    type.Field("dropRate", &ItemDrop::dropRate);
}

void CurrencyRandomAmount::Describe(TypeBuilder<CurrencyRandomAmount>& type) {
    type.Field("currency", &CurrencyRandomAmount::currency);
    type.Field("minAmount", &CurrencyRandomAmount::minAmount);
    type.Field("maxAmount", &CurrencyRandomAmount::maxAmount);
}

void ItemRandomByWeight::Describe(TypeBuilder<ItemRandomByWeight>& type) {
    type.Field("item", &ItemRandomByWeight::item);
    type.Field("minAmount", &ItemRandomByWeight::minAmount);
    type.Field("maxAmount", &ItemRandomByWeight::maxAmount);
    type.Field("randomWeight", &ItemRandomByWeight::randomWeight);
}

void ItemDropForHarvestable::Describe(TypeBuilder<ItemDropForHarvestable>& type) {
    type.Field("item", &ItemDropForHarvestable::item);
    type.Field("amountPerDamage", &ItemDropForHarvestable::amountPerDamage);
    type.Field("randomWeight", &ItemDropForHarvestable::randomWeight);
}

} // namespace Orvane
