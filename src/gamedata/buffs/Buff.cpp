/*
 * Reads a buff definition at a given level, and spreads its status effects. Describe names the
 * fields for TypeBuilder, and PrepareRelatesData passes attributes, damage elements and status
 * effects from its lists to GameInstance. The functions in BuffExtensions take the buff as const:
 * single values and stats are returned by value, while lists of amounts are combined into a total
 * that the caller owns. The Apply functions each choose one list of status effects and leave the
 * work to ApplyStatusEffect.
 */
#include "gamedata/buffs/Buff.h"

#include "combat/effects/GameEffect.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/buffs/StatusEffect.h"
#include "records/rules/CharacterRequirements.h"

namespace Orvane {

void StatusEffectApplying::Describe(TypeBuilder<StatusEffectApplying>& type) {
    type.Field("statusEffect", &StatusEffectApplying::statusEffect);
    type.Field("buffLevel", &StatusEffectApplying::buffLevel);
}

// Names and members are paired by hand. Many fields share a type, so a pair that is crossed, such
// as increaseStats with increaseStatsRate, would still compile and load values into the wrong
// place.
void Buff::Describe(TypeBuilder<Buff>& type) {
    type.Field("tag", &Buff::tag);
    type.Field("restrictTags", &Buff::restrictTags);
    type.Field("enableApplyChance", &Buff::enableApplyChance);
    type.Field("applyChance", &Buff::applyChance);
    type.Field("increaseStats", &Buff::increaseStats);
    type.Field("increaseStatsRate", &Buff::increaseStatsRate);
    type.Field("increaseAttributes", &Buff::increaseAttributes);
    type.Field("increaseAttributesRate", &Buff::increaseAttributesRate);
    type.Field("increaseResistances", &Buff::increaseResistances);
    type.Field("increaseArmors", &Buff::increaseArmors);
    type.Field("increaseDamages", &Buff::increaseDamages);
    type.Field("duration", &Buff::duration);
    type.Field("recoveryHp", &Buff::recoveryHp);
    type.Field("recoveryMp", &Buff::recoveryMp);
    type.Field("recoveryStamina", &Buff::recoveryStamina);
    type.Field("recoveryFood", &Buff::recoveryFood);
    type.Field("recoveryWater", &Buff::recoveryWater);
    type.Field("damageOverTimes", &Buff::damageOverTimes);
    type.Field("ailment", &Buff::ailment);
    // The single restrictions are described whatever the ailment is, although a preset takes their
    // place.
    type.Field("disallowMove", &Buff::disallowMove);
    type.Field("disallowSprint", &Buff::disallowSprint);
    type.Field("disallowWalk", &Buff::disallowWalk);
    type.Field("disallowJump", &Buff::disallowJump);
    type.Field("disallowCrouch", &Buff::disallowCrouch);
    type.Field("disallowCrawl", &Buff::disallowCrawl);
    type.Field("disallowAttack", &Buff::disallowAttack);
    type.Field("disallowUseSkill", &Buff::disallowUseSkill);
    type.Field("disallowUseItem", &Buff::disallowUseItem);
    type.Field("freezeAnimation", &Buff::freezeAnimation);
    type.Field("removeBuffWhenAttackChance", &Buff::removeBuffWhenAttackChance);
    type.Field("removeBuffWhenAttackedChance", &Buff::removeBuffWhenAttackedChance);
    type.Field("removeBuffWhenUseSkillChance", &Buff::removeBuffWhenUseSkillChance);
    type.Field("removeBuffWhenUseItemChance", &Buff::removeBuffWhenUseItemChance);
    type.Field("removeBuffWhenPickupItemChance", &Buff::removeBuffWhenPickupItemChance);
    type.Field("isHide", &Buff::isHide);
    type.Field("muteFootstepSound", &Buff::muteFootstepSound);
    type.Field("selfStatusEffectsWhenAttacking", &Buff::selfStatusEffectsWhenAttacking);
    type.Field("enemyStatusEffectsWhenAttacking", &Buff::enemyStatusEffectsWhenAttacking);
    type.Field("selfStatusEffectsWhenAttacked", &Buff::selfStatusEffectsWhenAttacked);
    type.Field("enemyStatusEffectsWhenAttacked", &Buff::enemyStatusEffectsWhenAttacked);
    type.Field("doNotRemoveOnDead", &Buff::doNotRemoveOnDead);
    type.Field("isExtendDuration", &Buff::isExtendDuration);
    type.Field("maxStack", &Buff::maxStack);
    type.Field("effects", &Buff::effects);
}

// Const because it changes the registries of GameInstance and not the buff. A new list that refers
// to attributes, elements or status effects needs its own line here to be registered through the
// buff.
void Buff::PrepareRelatesData() const {
    GameInstance::AddAttributes(increaseAttributes);
    GameInstance::AddAttributes(increaseAttributesRate);
    // Resistances, armours and damages are lists of different types, but what their entries name
    // is a damage element, so they share one registry.
    GameInstance::AddDamageElements(increaseResistances);
    GameInstance::AddDamageElements(increaseArmors);
    GameInstance::AddDamageElements(increaseDamages);
    GameInstance::AddStatusEffects(selfStatusEffectsWhenAttacking);
    GameInstance::AddStatusEffects(enemyStatusEffectsWhenAttacking);
    GameInstance::AddStatusEffects(selfStatusEffectsWhenAttacked);
    GameInstance::AddStatusEffects(enemyStatusEffectsWhenAttacked);
}

// It must be reopened here as in the header. Defined directly in Orvane, these would be new
// functions, and unqualified calls would become ambiguous.
inline namespace BuffExtensions {

float GetDuration(const Buff& buff, int level) {
    // Not clamped here, so a caller must be ready for 0 or less, which means an instant buff.
    return buff.duration.GetAmount(level);
}

int32_t GetRecoveryHp(const Buff& buff, int level) {
    // This is the total and not a rate: 50 over a duration of 10 averages 5 for each unit of time.
    // Whoever applies it has to do that division.
    return buff.recoveryHp.GetAmount(level);
}

int32_t GetRecoveryMp(const Buff& buff, int level) {
    return buff.recoveryMp.GetAmount(level);
}

int32_t GetRecoveryStamina(const Buff& buff, int level) {
    return buff.recoveryStamina.GetAmount(level);
}

int32_t GetRecoveryFood(const Buff& buff, int level) {
    return buff.recoveryFood.GetAmount(level);
}

int32_t GetRecoveryWater(const Buff& buff, int level) {
    return buff.recoveryWater.GetAmount(level);
}

CharacterStats GetIncreaseStats(const Buff& buff, int level) {
    return buff.increaseStats.GetCharacterStats(level);
}

CharacterStats GetIncreaseStatsRate(const Buff& buff, int level) {
    // Has the same type as the flat stats, so the compiler cannot tell the two apart; a caller
    // must keep them in separate variables.
    return buff.increaseStatsRate.GetCharacterStats(level);
}

AttributeAmounts& GetIncreaseAttributes(const Buff& buff, int level, AttributeAmounts& result) {
    // Adds to what `result` already holds: 5 there and 3 from the buff make 8. Pass an empty one
    // to get this buff alone, or the same one again to sum several buffs.
    return GameDataHelpers::CombineAttributes(buff.increaseAttributes, result, level);
}

AttributeAmounts& GetIncreaseAttributesRate(const Buff& buff, int level, AttributeAmounts& result) {
    // Needs a `result` of its own, because rates added into the flat amounts could not be
    // separated again.
    return GameDataHelpers::CombineAttributes(buff.increaseAttributesRate, result, level);
}

ElementAmounts& GetIncreaseResistances(const Buff& buff, int level, ElementAmounts& result) {
    return GameDataHelpers::CombineResistances(buff.increaseResistances, result, level);
}

ElementAmounts& GetIncreaseArmors(const Buff& buff, int level, ElementAmounts& result) {
    // Armours and resistances both use ElementAmounts, so passing the wrong total compiles and
    // mixes them.
    return GameDataHelpers::CombineArmors(buff.increaseArmors, result, level);
}

DamageAmounts& GetIncreaseDamages(const Buff& buff, int level, DamageAmounts& result) {
    return GameDataHelpers::CombineDamages(buff.increaseDamages, result, level);
}

DamageAmounts& GetDamageOverTimes(const Buff& buff, int level, DamageAmounts& result) {
    // Combined just like increaseDamages but from another list; sharing one `result` would turn
    // damage that the bearer suffers into damage that it deals.
    return GameDataHelpers::CombineDamages(buff.damageOverTimes, result, level);
}

float GetRemoveBuffWhenAttackChance(const Buff& buff, int level) {
    // Only looks the chance up. No roll is made here or in the four getters that follow.
    return buff.removeBuffWhenAttackChance.GetAmount(level);
}

float GetRemoveBuffWhenAttackedChance(const Buff& buff, int level) {
    return buff.removeBuffWhenAttackedChance.GetAmount(level);
}

float GetRemoveBuffWhenUseSkillChance(const Buff& buff, int level) {
    return buff.removeBuffWhenUseSkillChance.GetAmount(level);
}

float GetRemoveBuffWhenUseItemChance(const Buff& buff, int level) {
    return buff.removeBuffWhenUseItemChance.GetAmount(level);
}

float GetRemoveBuffWhenPickupItemChance(const Buff& buff, int level) {
    return buff.removeBuffWhenPickupItemChance.GetAmount(level);
}

int32_t GetMaxStack(const Buff& buff, int level) {
    // Returned as set, with no lower bound applied here.
    return buff.maxStack.GetAmount(level);
}

// "Self" only selects the list. The effects land on `target`, so the caller must pass the right
// character, and nothing here checks it.
void ApplySelfStatusEffectsWhenAttacking(const Buff& buff, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target) {
    // This is the level of the buff, from which each entry's buffLevel is taken; it is not the
    // level of the target.
    ApplyStatusEffect(buff.selfStatusEffectsWhenAttacking, level, applier, nullptr, target);
}

void ApplyEnemyStatusEffectsWhenAttacking(const Buff& buff, int level, const EntityInfo& applier,
                                          BaseCharacterEntity* target) {
    // For this list the caller passes the other character as `target`, not the buff's bearer.
    ApplyStatusEffect(buff.enemyStatusEffectsWhenAttacking, level, applier, nullptr, target);
}

void ApplySelfStatusEffectsWhenAttacked(const Buff& buff, int level, const EntityInfo& applier,
                                        BaseCharacterEntity* target) {
    ApplyStatusEffect(buff.selfStatusEffectsWhenAttacked, level, applier, nullptr, target);
}

void ApplyEnemyStatusEffectsWhenAttacked(const Buff& buff, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target) {
    // Differs from the attacking version only in the list it reads, so the caller decides which
    // event took place.
    ApplyStatusEffect(buff.enemyStatusEffectsWhenAttacked, level, applier, nullptr, target);
}

} // namespace BuffExtensions

} // namespace Orvane
