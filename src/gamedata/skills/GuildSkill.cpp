/*
 * Checks whether a guild skill may be raised or used, and registers its settings and the effects
 * of its buff. Raising is judged from the guild's record, use from the character's own skill
 * usages.
 */
#include "gamedata/skills/GuildSkill.h"

#include "combat/effects/GameEffect.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/social/GuildData.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/CharacterLookups.h"

namespace Orvane {

void GuildSkill::Describe(TypeBuilder<GuildSkill>& type) {
    type.Base<BaseGameData>();
    type.Field("maxLevel", &GuildSkill::maxLevel);
    type.Field("skillType", &GuildSkill::skillType);
    type.Field("coolDownDuration", &GuildSkill::coolDownDuration);
    type.Field("increaseMaxMember", &GuildSkill::increaseMaxMember);
    type.Field("increaseExpGainPercentage", &GuildSkill::increaseExpGainPercentage);
    type.Field("increaseGoldGainPercentage", &GuildSkill::increaseGoldGainPercentage);
    type.Field("increaseShareExpGainPercentage", &GuildSkill::increaseShareExpGainPercentage);
    type.Field("increaseShareGoldGainPercentage", &GuildSkill::increaseShareGoldGainPercentage);
    type.Field("decreaseExpLostPercentage", &GuildSkill::decreaseExpLostPercentage);
    type.Field("buff", &GuildSkill::buff);
}

bool GuildSkill::CanLevelUp(const IPlayerCharacterData* character, int level) const {
    if (!character || !GameInstance::ServerGuildHandlers)
        return false;
    // The guild is looked up by the character's id for it, and a character whose guild is not
    // found cannot raise the skill.
    const auto guild = GameInstance::ServerGuildHandlers->TryGetGuild(character->GuildId());
    // The point is tested here, not spent. With maxLevel 5 and one point left, level 4 passes and
    // level 5 fails.
    return guild && guild->skillPoint > 0 && level < maxLevel;
}

bool GuildSkill::CanUse(const ICharacterData* character, int level) const {
    if (!character || level < 1)
        return false;
    // Both the data id and the usage type must match. No entry gives a negative index and allows
    // the use; an entry with 2.5 remaining blocks it, and one at 0 does not.
    const int index = IndexOfSkillUsage(*character, DataId(), SkillUsageType::GuildSkill);
    return index < 0 || character->SkillUsages()[index]->coolDownRemainsDuration <= 0;
}

void GuildSkill::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    GameInstance::AddPoolingObjects(buff.effects);
    buff.PrepareRelatesData();
}

} // namespace Orvane
