/*
 * Describes a shield as defensive equipment with added sheath models.
 */
#include "gamedata/equipment/ShieldItem.h"

namespace Orvane {

void ShieldItem::Describe(TypeBuilder<ShieldItem>& type) {
    type.Base<BaseDefendEquipmentItem>();
    type.Field("sheathModels", &ShieldItem::sheathModels);
}

} // namespace Orvane
