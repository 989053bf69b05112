#pragma once

#include "gamedata/Lazy.h"
#include "gamedata/buffs/Buff.h"
#include "gamedata/skills/SkillRecords.h"

namespace Orvane {

/// The settings of a skill's damage, which the general skill and the area attack both inherit.
struct SkillAttackSettings {
    DamageIncremental damageAmount;
    std::vector<DamageEffectivenessAttribute> effectivenessAttributes;
    std::vector<DamageInflictionIncremental> weaponDamageInflictions;
    std::vector<DamageIncremental> additionalDamageAmounts;
    bool increaseDamageAmountsWithBuffs = false;
    bool isDebuff = false;
    /// What its hits leave on their victims.
    Buff debuff;
    HarvestType harvestType = HarvestType::None;
    IncrementalMinMaxFloat harvestDamageAmount;

    const AttributeAmounts& CacheEffectivenessAttributes() const;
    float GetEffectivenessDamage(const ICharacterData& skillUser) const;

protected:
    template <class T>
    static void DescribeAttack(TypeBuilder<T>& type);
    /// The skill's own damage or, instead, that of the user's weapon.
    ElementDamage BaseDamage(const ICharacterData& skillUser, int skillLevel, bool isLeftHand, bool ofWeapon) const;
    ElementAmounts InflictionsAt(int skillLevel) const;
    DamageAmounts AdditionalDamagesAt(int skillLevel) const;

private:
    Lazy<AttributeAmounts> _cacheEffectivenessAttributes;
};

} // namespace Orvane
