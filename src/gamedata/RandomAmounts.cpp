/*
 * Rolls the entries of a random bonus and turns those that apply into plain amounts. The caller
 * first asks Apply, which draws through RollApplyRate, and calls GetRandomedAmount only if that
 * succeeds. Both advance the same generator, so an added, dropped or reordered draw changes every
 * later result from that seed.
 */
#include "gamedata/RandomAmounts.h"

#include "core/GenericUtils.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

bool RollApplyRate(float applyRate, SubtractiveRandom& random) {
    // The draw is made whatever the rate, even 0, so changing a rate does not remove this draw.
    // With a rate of 0.25, a draw of 0.2 applies and 0.3 does not.
    return random.NextDouble() <= applyRate;
}

void AttributeRandomAmount::Describe(TypeBuilder<AttributeRandomAmount>& type) {
    type.Field("attribute", &AttributeRandomAmount::attribute);
    type.Field("minAmount", &AttributeRandomAmount::minAmount);
    type.Field("maxAmount", &AttributeRandomAmount::maxAmount);
    type.Field("applyRate", &AttributeRandomAmount::applyRate);
}

AttributeAmount AttributeRandomAmount::GetRandomedAmount(SubtractiveRandom& random) const {
    return {attribute, GenericUtils::RandomFloat(random, minAmount, maxAmount)};
}

void ResistanceRandomAmount::Describe(TypeBuilder<ResistanceRandomAmount>& type) {
    type.Field("damageElement", &ResistanceRandomAmount::damageElement);
    type.Field("minAmount", &ResistanceRandomAmount::minAmount);
    type.Field("maxAmount", &ResistanceRandomAmount::maxAmount);
    type.Field("applyRate", &ResistanceRandomAmount::applyRate);
}

ResistanceAmount ResistanceRandomAmount::GetRandomedAmount(SubtractiveRandom& random) const {
    return {damageElement, GenericUtils::RandomFloat(random, minAmount, maxAmount)};
}

void ArmorRandomAmount::Describe(TypeBuilder<ArmorRandomAmount>& type) {
    type.Field("damageElement", &ArmorRandomAmount::damageElement);
    type.Field("minAmount", &ArmorRandomAmount::minAmount);
    type.Field("maxAmount", &ArmorRandomAmount::maxAmount);
    type.Field("applyRate", &ArmorRandomAmount::applyRate);
}

ArmorAmount ArmorRandomAmount::GetRandomedAmount(SubtractiveRandom& random) const {
    return {damageElement, GenericUtils::RandomFloat(random, minAmount, maxAmount)};
}

void DamageRandomAmount::Describe(TypeBuilder<DamageRandomAmount>& type) {
    type.Field("damageElement", &DamageRandomAmount::damageElement);
    // Both of these are ranges here, not single numbers as in the other entries.
    type.Field("minAmount", &DamageRandomAmount::minAmount);
    type.Field("maxAmount", &DamageRandomAmount::maxAmount);
    type.Field("applyRate", &DamageRandomAmount::applyRate);
}

DamageAmount DamageRandomAmount::GetRandomedAmount(SubtractiveRandom& random) const {
    // The lower end is drawn before the upper one, and swapping the two lines would change the
    // damage of existing seeds. With minAmount 1 to 3 and maxAmount 5 to 8, a result may be 2 to
    // 6.
    const float min = GenericUtils::RandomFloat(random, minAmount.min, minAmount.max);
    const float max = GenericUtils::RandomFloat(random, maxAmount.min, maxAmount.max);
    return {damageElement, {min, max}};
}

void SkillRandomLevel::Describe(TypeBuilder<SkillRandomLevel>& type) {
    type.Field("skill", &SkillRandomLevel::skill);
    type.Field("minLevel", &SkillRandomLevel::minLevel);
    type.Field("maxLevel", &SkillRandomLevel::maxLevel);
    type.Field("applyRate", &SkillRandomLevel::applyRate);
}

SkillLevel SkillRandomLevel::GetRandomedAmount(SubtractiveRandom& random) const {
    // The upper bound is exclusive: 2 and 5 give 2, 3 or 4. If maxLevel is below minLevel, as with
    // 3 and 0, RandomInt gets 3 and 3 instead of a reversed range.
    return {skill, GenericUtils::RandomInt(random, minLevel, std::max(minLevel, maxLevel))};
}

} // namespace Orvane
