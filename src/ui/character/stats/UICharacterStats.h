#pragma once

#include "ui/character/stats/StatFormats.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// Shows a block of stats, as one text and stat by stat.
class UICharacterStats : public UISelectionEntry<CharacterStats>, public StatFormats, public StatLabels {
public:
    enum class DisplayType : int32_t { Simple, Rate };

    DisplayType displayType = DisplayType::Simple;
    bool isBonus = false;
    /// Hidden while every stat is zero.
    Ref<TextWrapper> uiTextStats;

    static void Describe(TypeBuilder<UICharacterStats>& type);

    /// Shows the view with these stats as a bonus, or hides it when they are all zero.
    void ShowBonus(const CharacterStats& stats, DisplayType type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
