/*
 * Registers the fields of a timed recipe and extends the preparation of related data to the
 * ItemCraft that it holds by value.
 */
#include "gamedata/upgrades/ItemCraftFormula.h"

namespace Orvane {

void ItemCraftFormula::Describe(TypeBuilder<ItemCraftFormula>& type) {
    type.Base<BaseGameData>();
    type.Field("itemCraft", &ItemCraftFormula::itemCraft);
    type.Field("craftDuration", &ItemCraftFormula::craftDuration);
}

void ItemCraftFormula::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    itemCraft.PrepareRelatesData();
}

} // namespace Orvane
