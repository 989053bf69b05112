/*
 * Describes the two lists of a shared drop table, items and currencies.
 */
#include "gamedata/loot/ItemDropTable.h"

namespace Orvane {

void ItemDropTable::Describe(TypeBuilder<ItemDropTable>& type) {
    type.Field("randomItems", &ItemDropTable::randomItems);
    type.Field("randomCurrencies", &ItemDropTable::randomCurrencies);
}

} // namespace Orvane
