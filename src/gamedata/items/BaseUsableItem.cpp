/*
 * Registers the cooldown field that usable items add to BaseItem's.
 */
#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

void BaseUsableItem::Describe(TypeBuilder<BaseUsableItem>& type) {
    type.Base<BaseItem>();
    type.Field("useItemCooldown", &BaseUsableItem::useItemCooldown);
}

} // namespace Orvane
