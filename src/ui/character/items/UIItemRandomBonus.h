#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/equipment/ItemRandomBonus.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// What equipment of a kind may roll: one line for each bonus that it can have, with the range that it is drawn from.
class UIItemRandomBonus : public UISelectionEntry<ItemRandomBonus> {
public:
    UILocaleKeySetting formatAttributeAmount = UIFormatKeys::UI_FORMAT_ATTRIBUTE_AMOUNT;
    UILocaleKeySetting formatAttributeAmountRate = UIFormatKeys::UI_FORMAT_ATTRIBUTE_RATE;
    UILocaleKeySetting formatResistanceAmount = UIFormatKeys::UI_FORMAT_RESISTANCE_AMOUNT;
    UILocaleKeySetting formatArmorAmount = UIFormatKeys::UI_FORMAT_ARMOR_AMOUNT;
    UILocaleKeySetting formatDamageAmount = UIFormatKeys::UI_FORMAT_DAMAGE_WITH_ELEMENTAL;
    UILocaleKeySetting formatSkillLevel = UIFormatKeys::UI_FORMAT_SKILL_LEVEL;
    std::string randomAmountSeparator = "~";
    std::string randomMinMaxAmountSeparator = "-";
    Ref<TextWrapper> uiTextAllRandomBonus;

    static void Describe(TypeBuilder<UIItemRandomBonus>& type);

    /// The whole text, as the label shows it.
    std::string GetText(const ItemRandomBonus& bonus) const;

protected:
    void UpdateData() override { SetText(uiTextAllRandomBonus, GetText(Data())); }
};

} // namespace Orvane
