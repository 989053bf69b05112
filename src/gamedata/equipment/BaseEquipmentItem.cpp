/*
 * Joins the item base with the shared equipment settings when describing, validating and
 * registering.
 */
#include "gamedata/equipment/BaseEquipmentItem.h"

namespace Orvane {

void BaseEquipmentItem::Describe(TypeBuilder<BaseEquipmentItem>& type) {
    type.Base<BaseItem>();
    DescribeEquipment(type);
}

bool BaseEquipmentItem::Validate() {
    // Kept out of the return expression, where a true result from BaseItem::Validate would skip
    // the migration.
    const bool migrated = MigrateSkillLevels();
    return BaseItem::Validate() || migrated;
}

void BaseEquipmentItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    RegisterEquipmentData();
}

} // namespace Orvane
