#pragma once

#include "records/entries/CharacterSkill.h"

namespace Orvane {

/// A skill, and the level at which to show it. With bonuses or in a preview, that is not the learned one.
struct UICharacterSkillData {
    CharacterSkillPtr characterSkill;
    int32_t targetLevel = 0;

    UICharacterSkillData() = default;
    UICharacterSkillData(CharacterSkillPtr skill, int32_t level)
        : characterSkill(std::move(skill)), targetLevel(level) {}
    explicit UICharacterSkillData(const CharacterSkillPtr& skill)
        : UICharacterSkillData(skill, skill ? skill->level : 0) {}
    UICharacterSkillData(const BaseSkill& skill, int32_t level)
        : UICharacterSkillData(CharacterSkill::Create(skill, level), level) {}

    /// Null without a record, or when it is not registered.
    BaseSkill* GetSkill() const { return characterSkill ? characterSkill->GetSkill() : nullptr; }
};

} // namespace Orvane
