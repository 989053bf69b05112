/*
 * Describes the armour item's own field and registers its armour type after whatever the base
 * registers.
 */
#include "gamedata/equipment/ArmorItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/equipment/ArmorType.h"

namespace Orvane {

void ArmorItem::Describe(TypeBuilder<ArmorItem>& type) {
    type.Base<BaseDefendEquipmentItem>();
    type.Field("armorType", &ArmorItem::armorType);
}

void ArmorItem::PrepareRelatesData() {
    BaseDefendEquipmentItem::PrepareRelatesData();
    // An item without a type passes null, which is skipped.
    GameInstance::AddArmorTypes(armorType);
}

} // namespace Orvane
