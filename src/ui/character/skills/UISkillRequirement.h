/*
 * Declares a selection entry that shows the requirements of one skill level. The entry's data
 * names the skill and the target level, and UpdateData passes both on to one helper for the texts
 * and one for the lists.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/character/skills/UICharacterSkillData.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

// Forward declarations are enough for the Ref fields; code that works with the views has to
// include their own headers.
class UIAttributeAmounts;
class UICurrencyAmounts;
class UIItemAmounts;
class UISkillLevels;

/// Sets what it takes to reach a level of a skill against what the playing character has.
class UISkillRequirement : public UISelectionEntry<UICharacterSkillData> {
public:
    // The formats come in pairs, one for a requirement that is met and one for a shortfall.
    UILocaleKeySetting formatKeyRequireLevel = UIFormatKeys::UI_FORMAT_REQUIRE_LEVEL;
    UILocaleKeySetting formatKeyRequireLevelNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_LEVEL_NOT_ENOUGH;
    UILocaleKeySetting formatKeyRequireSkillPoint = UIFormatKeys::UI_FORMAT_REQUIRE_SKILL_POINT;
    UILocaleKeySetting formatKeyRequireSkillPointNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_SKILL_POINT_NOT_ENOUGH;
    UILocaleKeySetting formatKeyRequireGold = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD;
    UILocaleKeySetting formatKeyRequireGoldNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD_NOT_ENOUGH;
    Ref<TextWrapper> uiTextRequireLevel;
    Ref<TextWrapper> uiTextRequireSkillPoint;
    Ref<TextWrapper> uiTextRequireGold;
    Ref<UIAttributeAmounts> uiRequireAttributeAmounts;
    Ref<UISkillLevels> uiRequireSkillLevels;
    Ref<UICurrencyAmounts> uiRequireCurrencyAmounts;
    Ref<UIItemAmounts> uiRequireItemAmounts;
    /// Active when the level cannot be learned at all.
    std::vector<Ref<SceneObject>> disallowStateObjects;

    static void Describe(TypeBuilder<UISkillRequirement>& type);

protected:
    void UpdateData() override;

private:
    // The level before the target, counted from 0: reaching level 3 passes 2.
    void UpdateTexts(const BaseSkill* skill, int levelBefore);
    void UpdateLists(const BaseSkill* skill, int levelBefore);
};

} // namespace Orvane
