/*
 * Draws one block of stats into a joint text and into a label for each stat, either from its own
 * settings or as a bonus through ShowBonus.
 */
#include "ui/character/stats/UICharacterStats.h"

namespace Orvane {

void UICharacterStats::Describe(TypeBuilder<UICharacterStats>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeStatFormats(type);
    type.Field("displayType", &UICharacterStats::displayType);
    type.Field("isBonus", &UICharacterStats::isBonus);
    type.Field("uiTextStats", &UICharacterStats::uiTextStats);
#define ORVANE_STAT_LABEL_FIELD(field, Name, ...) type.Field("uiText" #Name, &UICharacterStats::uiText##Name);
    ORVANE_SHOWN_STATS(ORVANE_STAT_LABEL_FIELD)
#undef ORVANE_STAT_LABEL_FIELD
}

void UICharacterStats::ShowBonus(const CharacterStats& stats, DisplayType type) {
    SetVisible(stats != CharacterStats::Empty);
    if (stats == CharacterStats::Empty)
        return;
    // Set before SetData, so that an update it triggers already uses the new type and sign.
    displayType = type;
    isBonus = true;
    SetData(stats);
}

void UICharacterStats::UpdateData() {
    // The last argument is this view as its StatLabels, which is how the single labels get filled.
    const std::string text = StatsText(*this, Data(), displayType == DisplayType::Rate, isBonus, *this);
    ShowText(uiTextStats, !text.empty(), text);
}

} // namespace Orvane
