/*
 * Holds the arithmetic of a hit, from the chance rolls to the final whole number, and the damage
 * of a fall. The chance methods feed the roll, while the amount methods are separate steps that
 * take a damage value and return the changed one. They read the cached stats of both sides and
 * change nothing. Only the fall path writes to a character, lowering its hit points and reporting
 * the damage itself.
 */
#include "combat/rules/DefaultGameplayRule.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/damage/DamageElement.h"

namespace Orvane {

namespace {

/// Nothing in a fight is ever certain, or impossible.
float LimitChance(float chance) {
    // For example 1.3 becomes 0.95 and 0 becomes 0.05. GetBlockDamage uses the same limits for the
    // share it blocks.
    return Math::Clamp(chance, 0.05f, 0.95f);
}

} // namespace

AttackRoll DefaultGameplayRule::RandomAttackHitOccurs(const DamageHit& hit, BaseCharacterEntity* attacker,
                                                      BaseCharacterEntity& damageReceiver) {
    AttackRoll roll;
    // Without an attacker there are no stats to compare, so the roll keeps its defaults.
    if (!attacker)
        return roll;
    // Rolled first because the hit below may depend on it. Each flag has its own draw, so one
    // attack can be both critical and blocked.
    roll.isCritical = Random::Value() <= GetCriticalChance(*attacker, damageReceiver);
    roll.isHit =
        Random::Value() <= GetHitChance(*attacker, damageReceiver) || (roll.isCritical && alwaysHitWhenCriticalOccurs);
    roll.isBlocked = Random::Value() <= GetBlockChance(*attacker, damageReceiver);
    return roll;
}

// Accuracy 30 against evasion 10 gives 30 / 40 * 2 = 1.5; level 10 against level 30 scales that by
// 0.25 to 0.375. Equal stats and equal levels give 0.5.
float DefaultGameplayRule::GetHitChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) {
    const float accuracy = GetCaches(attacker).Stats().accuracy;
    const float evasion = GetCaches(damageReceiver).Stats().evasion;
    // Stays at 2 when either stat is 0, which also keeps the division from meeting 0 / 0. Equal
    // levels then halve it to 1, limited to 0.95.
    float chance = 2;
    if (accuracy != 0 && evasion != 0)
        chance = accuracy / (accuracy + evasion) * 2;
    if (attacker.Level() != 0 && damageReceiver.Level() != 0) {
        const auto level = static_cast<float>(attacker.Level());
        chance = level / (level + damageReceiver.Level()) * chance;
    }
    return LimitChance(chance);
}

float DefaultGameplayRule::GetCriticalChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) {
    return LimitChance(GetCaches(attacker).Stats().criRate);
}

float DefaultGameplayRule::GetBlockChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) {
    return LimitChance(GetCaches(damageReceiver).Stats().blockRate);
}

float DefaultGameplayRule::RandomAttackDamage(const DamageHit& hit, BaseCharacterEntity* attacker,
                                              BaseCharacterEntity& damageReceiver, DamageElement* damageElement,
                                              MinMaxFloat damageAmount) {
    // Draws from the range with the hit's own seed, unlike the rolls above.
    return damageAmount.Random(hit.randomSeed);
}

float DefaultGameplayRule::GetDamageReducedByResistance(const ElementAmounts& resistances, const ElementAmounts& armors,
                                                        float damageAmount, DamageElement* damageElement) {
    DamageElement* element = GameDataHelpers::ElementOrDefault(damageElement);
    // The element caps its resistance from above only, so a negative resistance raises the damage.
    if (const float* resistance = Find(resistances, element))
        damageAmount -= std::min(*resistance, element->maxResistanceAmount) * damageAmount;
    // Negative armor counts as 0, so armor never adds damage and the divisor is at least 100.
    if (const float* armor = Find(armors, element))
        return damageAmount * 100 / (std::max(*armor, 0.0f) + 100);
    return damageAmount;
}

float DefaultGameplayRule::GetCriticalDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver,
                                             float damage) {
    return GetCaches(attacker).Stats().criDmgRate * damage;
}

float DefaultGameplayRule::GetBlockDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver,
                                          float damage) {
    // A block rate of 0.3 turns 100 damage into 70. The limits mean a block removes at least 5%
    // and at most 95%.
    return damage - LimitChance(GetCaches(damageReceiver).Stats().blockDmgRate) * damage;
}

int32_t DefaultGameplayRule::GetTotalDamage(const DamageHit& hit, DamageableEntity& damageReceiver, float totalDamage) {
    // Rounds up, so 0.2 still costs 1 point. NaN and infinity have no integer form and give
    // INT32_MIN.
    return std::isfinite(totalDamage) ? Math::CeilToInt(totalDamage) : INT32_MIN;
}

void DefaultGameplayRule::ApplyFallDamage(BaseCharacterEntity& character, Vector3 lastGroundedPosition) {
    const Vector3 position = character.Owner().Position();
    const float height = lastGroundedPosition.y - position.y;
    if (character.IsDead() || height <= 0 || height < fallDamageMinDistance)
        return;

    // Damage grows linearly over this range. With distances 5 and 20, a fall of 10 costs 5 * 300 /
    // 15 = 100 of 300 hit points. An empty range makes any fall that gets this far cost the full
    // maximum.
    const float deadlyRange = fallDamageMaxDistance - fallDamageMinDistance;
    const int32_t damage = deadlyRange > 0
                               ? Math::CeilToInt((height - fallDamageMinDistance) * character.MaxHp() / deadlyRange)
                               : character.MaxHp();
    const DamageOutcome outcome{CombatAmountType::NormalDamage, std::max(damage, 0)};
    character.SetCurrentHp(character.CurrentHp() - outcome.totalDamage);
    character.ReceivedDamage({.fromPosition = position}, outcome);
    // The character was alive on entry, so it died during this call.
    if (character.IsDead())
        character.ValidateRecovery(character.GetInfo());
}

} // namespace Orvane
