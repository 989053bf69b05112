/*
 * Declares a list of skill levels that fills a layout's labels and one joint text through the
 * shared list base. The layout's settings choose the formats, whether equipment counts, and what
 * becomes of a level of zero.
 */
#pragma once

#include "gamedata/skills/BaseSkill.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists levels of skills, as they are or against those of the playing character.
class UISkillLevels : public UIAmountListOf<UISkillTextPair, SkillLevels> {
public:
    enum class DisplayType : int32_t { Simple, Requirement };

    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_CURRENT_SKILL;
    UILocaleKeySetting formatKeyLevelNotEnough = UIFormatKeys::UI_FORMAT_CURRENT_SKILL_NOT_ENOUGH;
    UILocaleKeySetting formatKeySimpleLevel = UIFormatKeys::UI_FORMAT_SKILL_LEVEL;
    Ref<TextWrapper> uiTextAllLevels;
    std::vector<UISkillTextPair> textLevels;
    // Read by both Line() and CurrentAmounts(), so set it before the lines are built.
    DisplayType displayType = DisplayType::Simple;
    bool includeEquipmentsForCurrentLevels = false;
    bool isBonus = false;
    bool inactiveIfLevelZero = false;
    bool useSimpleFormatIfLevelEnough = true;

    static void Describe(TypeBuilder<UISkillLevels>& type);

    const PairMap& CacheTextLevels() { return CachePairs(textLevels); }

protected:
    void UpdateData() override { ShowLines(CacheTextLevels(), uiTextAllLevels); }
    std::string Line(BaseSkill& skill, int32_t level, int32_t current) const override;
    SkillLevels CurrentAmounts() const override;
    // With inactiveIfLevelZero set, level 0 gives false and level 3 gives true. Without it the
    // answer is true for both.
    std::optional<bool> ShowsRoot(int32_t level) const override { return !inactiveIfLevelZero || level != 0; }
};

} // namespace Orvane
