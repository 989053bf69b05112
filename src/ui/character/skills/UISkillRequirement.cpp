/*
 * Fills a panel with what one skill level costs: character level, skill points, gold, attributes,
 * other skills, currencies and items. UpdateData turns the target level into a zero-based row and
 * hands the same skill and row to UpdateTexts and UpdateLists, so that all the figures speak of
 * one level. The texts are compared here with the playing character's own values, while the lists
 * are switched to their requirement display and given just the required amounts. Without a skill,
 * both texts and lists are hidden.
 */
#include "ui/character/skills/UISkillRequirement.h"

#include "gamedata/GameSession.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/character/amounts/UISkillLevels.h"

namespace Orvane {

using AmountTexts::Whole;

void UISkillRequirement::Describe(TypeBuilder<UISkillRequirement>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRequireLevel", &UISkillRequirement::formatKeyRequireLevel);
    type.Field("formatKeyRequireLevelNotEnough", &UISkillRequirement::formatKeyRequireLevelNotEnough);
    type.Field("formatKeyRequireSkillPoint", &UISkillRequirement::formatKeyRequireSkillPoint);
    type.Field("formatKeyRequireSkillPointNotEnough", &UISkillRequirement::formatKeyRequireSkillPointNotEnough);
    type.Field("formatKeyRequireGold", &UISkillRequirement::formatKeyRequireGold);
    type.Field("formatKeyRequireGoldNotEnough", &UISkillRequirement::formatKeyRequireGoldNotEnough);
    type.Field("uiTextRequireLevel", &UISkillRequirement::uiTextRequireLevel);
    type.Field("uiTextRequireSkillPoint", &UISkillRequirement::uiTextRequireSkillPoint);
    type.Field("uiTextRequireGold", &UISkillRequirement::uiTextRequireGold);
    type.Field("uiRequireAttributeAmounts", &UISkillRequirement::uiRequireAttributeAmounts);
    type.Field("uiRequireSkillLevels", &UISkillRequirement::uiRequireSkillLevels);
    type.Field("uiRequireCurrencyAmounts", &UISkillRequirement::uiRequireCurrencyAmounts);
    type.Field("uiRequireItemAmounts", &UISkillRequirement::uiRequireItemAmounts);
    type.Field("disallowStateObjects", &UISkillRequirement::disallowStateObjects);
}

// A target level of 5 reads row 4, and a target level of 1 reads row 0. The floor keeps a target
// level of 0 from asking for row -1.
void UISkillRequirement::UpdateData() {
    const BaseSkill* skill = Data().GetSkill();
    // The row of what it takes to reach the level on show.
    const int row = std::max(Data().targetLevel - 1, 0);
    UpdateTexts(skill, row);
    UpdateLists(skill, row);
    // Without a skill the condition stops at the null pointer, and the objects are switched off.
    for (SceneObject* object : disallowStateObjects)
        SetActive(object, skill && skill->IsDisallowToLevelUp(row));
}

// Without a skill each requirement falls to 0, which fails the visibility test passed to ShowText.
// The formatted text is an argument, so it is built even when it will be hidden, and the fallback
// values must therefore be fit to format.
void UISkillRequirement::UpdateTexts(const BaseSkill* skill, int row) {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();

    const int32_t level = skill ? skill->GetRequireCharacterLevel(row) : 0;
    // With no playing character the level counts as 1, so a required level of 1 reads as met and
    // one of 2 as not enough. For a required level of 10, a character at 7 gets the text with both
    // numbers, and one at 10 gets the text with the requirement alone.
    const int32_t currentLevel = character ? character->Level() : 1;
    ShowText(uiTextRequireLevel, level >= 1,
             currentLevel < level ? formatKeyRequireLevelNotEnough.Format(Text::Number(currentLevel), Whole(level))
                                  : formatKeyRequireLevel.Format(Whole(level)));

    // Skill points are fractional, so any requirement above 0 is shown, where level and gold need
    // at least 1.
    const float skillPoint = skill ? skill->GetRequireCharacterSkillPoint(row) : 0;
    const float currentSkillPoint = character ? character->SkillPoint() : 0;
    ShowText(uiTextRequireSkillPoint, skillPoint > 0,
             currentSkillPoint >= skillPoint
                 ? formatKeyRequireSkillPoint.Format(Whole(skillPoint))
                 : formatKeyRequireSkillPointNotEnough.Format(Text::Number(currentSkillPoint), Whole(skillPoint)));

    // Both gold formats receive the gold in hand first and the price second, so the met format
    // also has two arguments, unlike those for level and skill points.
    const int32_t gold = skill ? skill->GetRequireCharacterGold(row) : 0;
    const double currentGold = character ? double(character->Gold()) : 0;
    ShowText(uiTextRequireGold, gold >= 1,
             (currentGold >= gold ? formatKeyRequireGold : formatKeyRequireGoldNotEnough)
                 .Format(Text::Number(currentGold), Whole(gold)));
}

// Each view is optional. Without a skill a view is only hidden and keeps its former data; with
// one, its options are set before SetData, so that they are in place when the new amounts arrive.
void UISkillRequirement::UpdateLists(const BaseSkill* skill, int row) {
    if (uiRequireAttributeAmounts) {
        uiRequireAttributeAmounts->SetVisible(skill != nullptr);
        if (skill) {
            uiRequireAttributeAmounts->displayType = UIAttributeAmounts::DisplayType::Requirement;
            // The amounts held are to be counted without equipment and buffs but with skills.
            uiRequireAttributeAmounts->includeEquipmentsForCurrentAmounts = false;
            uiRequireAttributeAmounts->includeBuffsForCurrentAmounts = false;
            uiRequireAttributeAmounts->includeSkillsForCurrentAmounts = true;
            uiRequireAttributeAmounts->isBonus = false;
            uiRequireAttributeAmounts->SetData(skill->GetRequireAttributeAmounts(row));
        }
    }
    if (uiRequireSkillLevels) {
        uiRequireSkillLevels->SetVisible(skill != nullptr);
        if (skill) {
            uiRequireSkillLevels->displayType = UISkillLevels::DisplayType::Requirement;
            // Equipment is left out here too, so levels lent by gear are not meant to meet the
            // requirement.
            uiRequireSkillLevels->includeEquipmentsForCurrentLevels = false;
            uiRequireSkillLevels->isBonus = false;
            uiRequireSkillLevels->SetData(skill->GetRequireSkillLevels(row));
        }
    }
    if (uiRequireCurrencyAmounts) {
        uiRequireCurrencyAmounts->SetVisible(skill != nullptr);
        if (skill) {
            uiRequireCurrencyAmounts->displayType = UICurrencyAmounts::DisplayType::Requirement;
            uiRequireCurrencyAmounts->isBonus = false;
            uiRequireCurrencyAmounts->SetData(skill->GetRequireCurrencyAmounts(row));
        }
    }
    if (uiRequireItemAmounts) {
        uiRequireItemAmounts->SetVisible(skill != nullptr);
        if (skill) {
            uiRequireItemAmounts->displayType = UIItemAmounts::DisplayType::Requirement;
            uiRequireItemAmounts->isBonus = false;
            uiRequireItemAmounts->SetData(skill->GetRequireItemAmounts(row));
        }
    }
}

} // namespace Orvane
