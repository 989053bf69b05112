/*
 * Adds the armour amount to the fields that the equipment base describes.
 */
#include "gamedata/equipment/BaseDefendEquipmentItem.h"

namespace Orvane {

void BaseDefendEquipmentItem::Describe(TypeBuilder<BaseDefendEquipmentItem>& type) {
    type.Base<BaseEquipmentItem>();
    type.Field("armorAmount", &BaseDefendEquipmentItem::armorAmount);
}

} // namespace Orvane
