/*
 * Ties a running buff to its definition by type and data id: the type picks the registry in which
 * the id is looked up. GetBuff works out the values for a level on demand and keeps them until the
 * type, data id or level changes. Apply notes who cast the buff, then starts the countdown from
 * those values.
 */
#include "records/entries/CharacterBuff.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/buffs/StatusEffect.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/skills/GuildSkill.h"

namespace Orvane {

CharacterBuffPtr CharacterBuff::Create(BuffType type, int32_t dataId, int32_t level) {
    auto entry = std::make_shared<CharacterBuff>();
    entry->id = GenericUtils::GetUniqueId();
    entry->type = type;
    entry->dataId = dataId;
    entry->level = level;
    return entry;
}

CharacterBuffPtr CharacterBuff::Clone(bool generateNewId) const {
    auto copy = std::make_shared<CharacterBuff>(*this);
    // The copy constructor has just brought the applier and the weapon along; clearing them also
    // keeps the copy from holding on to the weapon's entry.
    copy->SetApplier({}, nullptr);
    if (generateNewId)
        copy->id = GenericUtils::GetUniqueId();
    return copy;
}

BaseSkill* CharacterBuff::GetSkill() const {
    const bool isOfSkill = type == BuffType::SkillBuff || type == BuffType::SkillDebuff;
    return isOfSkill ? ValueOr(GameInstance::Skills, dataId) : nullptr;
}

BaseItem* CharacterBuff::GetItem() const {
    return type == BuffType::PotionBuff ? ValueOr(GameInstance::Items, dataId) : nullptr;
}

GuildSkill* CharacterBuff::GetGuildSkill() const {
    return type == BuffType::GuildSkillBuff ? ValueOr(GameInstance::GuildSkills, dataId) : nullptr;
}

StatusEffect* CharacterBuff::GetStatusEffect() const {
    return type == BuffType::StatusEffect ? ValueOr(GameInstance::StatusEffects, dataId) : nullptr;
}

std::string CharacterBuff::GetKey() const {
    return fmt::format("{}_{}", EnumName(type), dataId);
}

// A getter gives null unless the type is its own, so at most one branch applies. An unregistered
// id, or an item that is no potion, falls through to the shared empty buff.
const Buff& CharacterBuff::FindDefinition() const {
    if (const BaseSkill* skill = GetSkill())
        return type == BuffType::SkillBuff ? skill->GetBuff() : skill->Debuff();
    if (const IPotionItem* potion = ItemAs<IPotionItem>(GetItem()))
        return potion->GetBuff();
    if (const GuildSkill* guildSkill = GetGuildSkill())
        return guildSkill->buff;
    if (const StatusEffect* statusEffect = GetStatusEffect())
        return statusEffect->buff;
    return Buff::Empty;
}

const CalculatedBuff& CharacterBuff::GetBuff() const {
    // The key is unset at first, so the first call builds. Afterwards a change of level from 1 to
    // 2 builds once more, and further calls at level 2 reuse the result.
    if (const std::tuple key(type, dataId, level); _builtFor != key) {
        _builtFor = key;
        _buff.Build(FindDefinition(), level);
    }
    return _buff;
}

void CharacterBuff::SetApplier(const EntityInfo& buffApplier, CharacterItemPtr buffApplierWeapon) {
    _buffApplier = buffApplier;
    _buffApplierWeapon = std::move(buffApplierWeapon);
}

void CharacterBuff::Apply(const EntityInfo& buffApplier, CharacterItemPtr buffApplierWeapon) {
    SetApplier(buffApplier, std::move(buffApplierWeapon));
    // The duration depends on type, data id and level, so these must be set before Apply.
    buffRemainsDuration = GetBuff().GetDuration();
}

} // namespace Orvane
