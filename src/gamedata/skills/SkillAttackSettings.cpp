/*
 * Computes the damage figures that Skill and SimpleAreaAttackSkill share, and describes the
 * settings behind them. The base damage is either the weapon's or the skill's own, the latter
 * raised by the user's attributes. Inflictions and additional damages depend on the skill level
 * alone.
 */
#include "gamedata/skills/SkillAttackSettings.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/skills/SimpleAreaAttackSkill.h"
#include "gamedata/skills/Skill.h"
#include "records/rules/CharacterWeapons.h"

namespace Orvane {

template <class T>
void SkillAttackSettings::DescribeAttack(TypeBuilder<T>& type) {
    type.Field("damageAmount", &SkillAttackSettings::damageAmount);
    type.Field("effectivenessAttributes", &SkillAttackSettings::effectivenessAttributes);
    type.Field("weaponDamageInflictions", &SkillAttackSettings::weaponDamageInflictions);
    type.Field("additionalDamageAmounts", &SkillAttackSettings::additionalDamageAmounts);
    type.Field("increaseDamageAmountsWithBuffs", &SkillAttackSettings::increaseDamageAmountsWithBuffs);
    type.Field("isDebuff", &SkillAttackSettings::isDebuff);
    type.Field("debuff", &SkillAttackSettings::debuff);
    type.Field("harvestType", &SkillAttackSettings::harvestType);
    type.Field("harvestDamageAmount", &SkillAttackSettings::harvestDamageAmount);
}

// The template's body is in this source file, so each skill type that calls DescribeAttack needs
// an instantiation here. Without one, a new type would compile but fail to link.
template void SkillAttackSettings::DescribeAttack(TypeBuilder<Skill>&);
template void SkillAttackSettings::DescribeAttack(TypeBuilder<SimpleAreaAttackSkill>&);

const AttributeAmounts& SkillAttackSettings::CacheEffectivenessAttributes() const {
    // The combined amounts come from the settings and not from a user, so one cached result can
    // serve everyone who uses the skill.
    return _cacheEffectivenessAttributes.Get([&](AttributeAmounts& amounts) {
        GameDataHelpers::CombineDamageEffectivenessAttributes(effectivenessAttributes, amounts);
    });
}

float SkillAttackSettings::GetEffectivenessDamage(const ICharacterData& skillUser) const {
    return GameDataHelpers::GetEffectivenessDamage(CacheEffectivenessAttributes(), &skillUser);
}

ElementDamage SkillAttackSettings::BaseDamage(const ICharacterData& skillUser, int skillLevel, bool isLeftHand,
                                              bool ofWeapon) const {
    // The weapon's damage is returned as it is: skillLevel, damageAmount and the effectiveness
    // attributes play no part. The hand matters only in this branch.
    if (ofWeapon)
        return GetWeaponDamages(skillUser, isLeftHand);
    return GameDataHelpers::ToKeyValuePair(damageAmount, skillLevel, 1, GetEffectivenessDamage(skillUser));
}

ElementAmounts SkillAttackSettings::InflictionsAt(int skillLevel) const {
    // Each call starts from an empty result, so nothing from another level is mixed in.
    ElementAmounts rates;
    GameDataHelpers::CombineDamageInflictions(weaponDamageInflictions, rates, skillLevel);
    return rates;
}

DamageAmounts SkillAttackSettings::AdditionalDamagesAt(int skillLevel) const {
    DamageAmounts damages;
    GameDataHelpers::CombineDamages(additionalDamageAmounts, damages, skillLevel);
    return damages;
}

} // namespace Orvane
