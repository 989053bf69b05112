/*
 * Shows a character class: its definition and, where the layout has views for them, its stats,
 * attributes, resistances and skills. UpdateData sets the display options of each view first and
 * then passes the record on through ShowClassPart. The figures come from the class alone, so they
 * do not follow any character's level or equipment.
 */
#include "ui/character/sheet/UICharacterClass.h"

#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UIResistanceAmounts.h"
#include "ui/character/amounts/UISkillLevels.h"
#include "ui/character/stats/UICharacterStats.h"

namespace Orvane {
namespace {

template <class View, class Record>
void ShowClassPart(View* view, Record record) {
    if (view)
        static_cast<UISelectionEntry<Record>&>(*view).SetData(std::move(record));
}

} // namespace

void UICharacterClass::Describe(TypeBuilder<UICharacterClass>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("uiStats", &UICharacterClass::uiStats);
    type.Field("uiAttributes", &UICharacterClass::uiAttributes);
    type.Field("uiResistances", &UICharacterClass::uiResistances);
    type.Field("uiSkills", &UICharacterClass::uiSkills);
}

void UICharacterClass::UpdateData() {
    const BaseCharacter* data = Data();
    ShowDefinition(data);
    // Without a class there is nothing to add up: the lists show nothing.
    if (uiStats) {
        uiStats->displayType = UICharacterStats::DisplayType::Simple;
        uiStats->isBonus = false;
        // Both sides of the choice have the same record type, since that type decides which base
        // class ShowClassPart casts to. The empty record replaces the values of the class shown
        // before.
        ShowClassPart(uiStats.Get(), data ? data->GetCharacterStats(1) : CharacterStats{});
    }
    if (uiAttributes) {
        uiAttributes->displayType = UIAttributeAmounts::DisplayType::Simple;
        uiAttributes->isBonus = false;
        ShowClassPart(uiAttributes.Get(), data ? data->GetCharacterAttributes(1) : AttributeAmounts{});
    }
    if (uiResistances) {
        uiResistances->isBonus = false;
        ShowClassPart(uiResistances.Get(), data ? data->GetCharacterResistances(1) : ElementAmounts{});
    }
    if (uiSkills) {
        uiSkills->displayType = UISkillLevels::DisplayType::Simple;
        uiSkills->isBonus = false;
        // The record is passed by value, so moving it into the view leaves the skill levels cached
        // by the class as they are.
        ShowClassPart(uiSkills.Get(), data ? data->CacheSkillLevels() : SkillLevels{});
    }
}

} // namespace Orvane
