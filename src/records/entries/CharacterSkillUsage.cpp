/*
 * Runs cooldowns for three kinds of source that share one record, told apart by `type`. The
 * lookups check the type first, since a `dataId` has meaning only within the table of its own
 * kind. `Use` relies on this to find the source, takes its cooldown and charges the costs of a
 * skill, after which `Update` counts the time down until `ShouldRemove` holds.
 */
#include "records/entries/CharacterSkillUsage.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/skills/GuildSkill.h"
#include "records/ICharacterData.h"

namespace Orvane {

CharacterSkillUsagePtr CharacterSkillUsage::Create(SkillUsageType type, int32_t dataId) {
    auto entry = std::make_shared<CharacterSkillUsage>();
    entry->type = type;
    entry->dataId = dataId;
    return entry;
}

BaseSkill* CharacterSkillUsage::GetSkill() const {
    return type == SkillUsageType::Skill ? ValueOr(GameInstance::Skills, dataId) : nullptr;
}

GuildSkill* CharacterSkillUsage::GetGuildSkill() const {
    return type == SkillUsageType::GuildSkill ? ValueOr(GameInstance::GuildSkills, dataId) : nullptr;
}

IUsableItem* CharacterSkillUsage::GetUsableItem() const {
    return type == SkillUsageType::UsableItem ? ItemAs<IUsableItem>(ValueOr(GameInstance::Items, dataId)) : nullptr;
}

void CharacterSkillUsage::Use(ICharacterData& character, int level) {
    // Cleared first, so that an id found in no table leaves 0 and `ShouldRemove` is true at once.
    coolDownRemainsDuration = 0;
    if (const BaseSkill* skill = GetSkill()) {
        coolDownRemainsDuration = skill->GetCoolDownDuration(level);
        // A negative cost counts as 0: a total of -5 takes nothing, where subtracting it would add
        // 5 HP.
        character.SetCurrentHp(character.CurrentHp() - std::max(skill->GetTotalConsumeHp(level, character), 0));
        character.SetCurrentMp(character.CurrentMp() - std::max(skill->GetTotalConsumeMp(level, character), 0));
        character.SetCurrentStamina(character.CurrentStamina() -
                                    std::max(skill->GetTotalConsumeStamina(level, character), 0));
    } else if (const GuildSkill* guildSkill = GetGuildSkill()) {
        coolDownRemainsDuration = guildSkill->GetCoolDownDuration(level);
    } else if (const IUsableItem* item = GetUsableItem()) {
        coolDownRemainsDuration = item->UseItemCooldown();
    }
}

} // namespace Orvane
