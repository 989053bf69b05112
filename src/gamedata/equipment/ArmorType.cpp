/*
 * Describes the settings of an armour type and sets up the default one.
 */
#include "gamedata/equipment/ArmorType.h"

#include "gamedata/GameDataConst.h"

namespace Orvane {

void ArmorType::Describe(TypeBuilder<ArmorType>& type) {
    type.Base<BaseGameData>();
    type.Field("equippableSlots", &ArmorType::equippableSlots);
    type.Field("equipPosition", &ArmorType::equipPosition);
}

ArmorType* ArmorType::GenerateDefaultArmorType() {
    // equipPosition is left alone; while it is empty, EquipPosition() falls back on the id.
    SetAssetName(GameDataConst::UNKNOW_ARMOR_TYPE_ID);
    defaultTitle = GameDataConst::UNKNOW_ARMOR_TYPE_TITLE;
    return this;
}

} // namespace Orvane
