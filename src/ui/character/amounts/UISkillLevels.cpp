/*
 * Writes one line for each skill level and, for Requirement, fetches the playing character's
 * levels to compare with. As in the other amount lists, the base asks for the current levels and
 * the text, while displayType steers both answers.
 */
#include "ui/character/amounts/UISkillLevels.h"

#include "gamedata/GameSession.h"
#include "records/rules/CharacterLayers.h"

namespace Orvane {

void UISkillLevels::Describe(TypeBuilder<UISkillLevels>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyLevel", &UISkillLevels::formatKeyLevel);
    type.Field("formatKeyLevelNotEnough", &UISkillLevels::formatKeyLevelNotEnough);
    type.Field("formatKeySimpleLevel", &UISkillLevels::formatKeySimpleLevel);
    type.Field("uiTextAllLevels", &UISkillLevels::uiTextAllLevels);
    type.Field("textLevels", &UISkillLevels::textLevels);
    type.Field("displayType", &UISkillLevels::displayType);
    type.Field("includeEquipmentsForCurrentLevels", &UISkillLevels::includeEquipmentsForCurrentLevels);
    type.Field("isBonus", &UISkillLevels::isBonus);
    type.Field("inactiveIfLevelZero", &UISkillLevels::inactiveIfLevelZero);
    type.Field("useSimpleFormatIfLevelEnough", &UISkillLevels::useSimpleFormatIfLevelEnough);
}

std::string UISkillLevels::Line(BaseSkill& skill, int32_t level, int32_t current) const {
    // isBonus matters only on this path; a comparison pays no heed to it.
    if (displayType == DisplayType::Simple)
        return formatKeySimpleLevel.Format(skill.Title(), AmountTexts::Whole(level, isBonus));
    // The braces fill by position: simple, current, not enough, then the flag. The levels also
    // change places, as this helper takes the current one first: level 5 needed with 3 learned is
    // passed as (title, 3, 5).
    return AmountTexts::RequirementFormats{formatKeySimpleLevel, formatKeyLevel, formatKeyLevelNotEnough,
                                           useSimpleFormatIfLevelEnough}
        .Line(skill.Title(), current, level);
}

SkillLevels UISkillLevels::CurrentAmounts() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (displayType != DisplayType::Requirement || !character)
        return {};
    return GetSkills(*character, includeEquipmentsForCurrentLevels);
}

} // namespace Orvane
