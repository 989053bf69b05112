/*
 * Builds learned-skill entries from a data id or from a skill definition, which is reduced to its
 * id, and resolves that id through a cache held by the entry.
 */
#include "records/entries/CharacterSkill.h"

#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

CharacterSkillPtr CharacterSkill::Create(int32_t dataId, int32_t level) {
    auto entry = std::make_shared<CharacterSkill>();
    entry->dataId = dataId;
    entry->level = level;
    return entry;
}

CharacterSkillPtr CharacterSkill::Create(const BaseSkill& skill, int32_t level) {
    return Create(skill.DataId(), level);
}

BaseSkill* CharacterSkill::GetSkill() const {
    return _skill.Get(GameInstance::Skills, dataId);
}

} // namespace Orvane
