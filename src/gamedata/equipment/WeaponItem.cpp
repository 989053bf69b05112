#include "gamedata/equipment/WeaponItem.h"

namespace Orvane {

void WeaponItem::Describe(TypeBuilder<WeaponItem>& type) {
    type.Base<BaseEquipmentItem>();
    DescribeWeapon(type);
}

bool WeaponItem::Validate() {
    // Runs before the base check and not inside the expression below, where a true result on the
    // left would skip it.
    const bool migrated = MigrateSounds();
    return BaseEquipmentItem::Validate() || migrated;
}

void WeaponItem::PrepareRelatesData() {
    BaseEquipmentItem::PrepareRelatesData();
    RegisterWeaponData();
}

} // namespace Orvane
