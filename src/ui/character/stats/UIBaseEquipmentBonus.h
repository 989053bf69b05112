#pragma once

#include "gamedata/equipment/EquipmentBonus.h"
#include "ui/character/stats/StatFormats.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// The text settings of every kind of bonus that equipment can grant.
struct EquipmentBonusFormats : StatFormats {
    UILocaleKeySetting formatKeyAttributeAmount = UIFormatKeys::UI_FORMAT_ATTRIBUTE_AMOUNT;
    UILocaleKeySetting formatKeyAttributeAmountRate = UIFormatKeys::UI_FORMAT_ATTRIBUTE_RATE;
    UILocaleKeySetting formatKeyResistanceAmount = UIFormatKeys::UI_FORMAT_RESISTANCE_AMOUNT;
    UILocaleKeySetting formatKeyDamageAmount = UIFormatKeys::UI_FORMAT_DAMAGE_WITH_ELEMENTAL;
    UILocaleKeySetting formatKeyArmorAmount = UIFormatKeys::UI_FORMAT_ARMOR_AMOUNT;
    UILocaleKeySetting formatKeySkillLevel = UIFormatKeys::UI_FORMAT_SKILL_LEVEL;

protected:
    std::string BonusText(const Component& view, const EquipmentBonus& bonus) const;
};

/// The base of the views of what a set or a socket adds to equipment.
template <class T>
class UIBaseEquipmentBonus : public UISelectionEntry<T>, public EquipmentBonusFormats {
public:
    Ref<TextWrapper> uiTextAllBonus;

    static void Describe(TypeBuilder<UIBaseEquipmentBonus>& type) {
        type.template Base<BaseUISelectionEntry>();
        DescribeStatFormats(type);
        type.Field("formatKeyAttributeAmount", &UIBaseEquipmentBonus::formatKeyAttributeAmount);
        type.Field("formatKeyAttributeAmountRate", &UIBaseEquipmentBonus::formatKeyAttributeAmountRate);
        type.Field("formatKeyResistanceAmount", &UIBaseEquipmentBonus::formatKeyResistanceAmount);
        type.Field("formatKeyDamageAmount", &UIBaseEquipmentBonus::formatKeyDamageAmount);
        type.Field("formatKeyArmorAmount", &UIBaseEquipmentBonus::formatKeyArmorAmount);
        type.Field("formatKeySkillLevel", &UIBaseEquipmentBonus::formatKeySkillLevel);
        type.Field("uiTextAllBonus", &UIBaseEquipmentBonus::uiTextAllBonus);
    }

    /// A signed line for each part of the bonus that is not zero.
    std::string GetEquipmentBonusText(const EquipmentBonus& equipmentBonus) const {
        return BonusText(*this, equipmentBonus);
    }
};

} // namespace Orvane
