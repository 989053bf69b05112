/*
 * Holds what a buff is worth at one level, so that readers need not scale its definition each
 * time. Build, called directly or through the second constructor, sets the definition, the level
 * and all the values together, and the getters only read them. Nothing here notices a changed
 * level; the owner has to call Build again.
 */
#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

// A declaration is enough, because the header only uses pointers and references to it.
struct Buff;

/// A buff's level-scaled values at one level, worked out once.
class CalculatedBuff {
public:
    // Leaves level, duration, recoveries, chances and stack limit at zero, and the collections
    // empty, until Build is called.
    CalculatedBuff() = default;
    CalculatedBuff(const Buff& buff, int level) { Build(buff, level); }

    /// Replaces every value in place. The definition is game data, and must outlive the snapshot.
    void Build(const Buff& buff, int level);

    /// The empty buff before the first build.
    const Buff& GetBuff() const;
    int GetLevel() const { return _level; }
    float GetDuration() const { return _cacheDuration; }
    int GetRecoveryHp() const { return _cacheRecoveryHp; }
    int GetRecoveryMp() const { return _cacheRecoveryMp; }
    int GetRecoveryStamina() const { return _cacheRecoveryStamina; }
    int GetRecoveryFood() const { return _cacheRecoveryFood; }
    int GetRecoveryWater() const { return _cacheRecoveryWater; }
    // This and the collection getters below return references into the snapshot. The next Build
    // changes what they refer to, so copy a value that has to outlast it.
    const CharacterStats& GetIncreaseStats() const { return _cacheIncreaseStats; }
    const CharacterStats& GetIncreaseStatsRate() const { return _cacheIncreaseStatsRate; }
    const AttributeAmounts& GetIncreaseAttributes() const { return _cacheIncreaseAttributes; }
    const AttributeAmounts& GetIncreaseAttributesRate() const { return _cacheIncreaseAttributesRate; }
    const ElementAmounts& GetIncreaseResistances() const { return _cacheIncreaseResistances; }
    const ElementAmounts& GetIncreaseArmors() const { return _cacheIncreaseArmors; }
    const DamageAmounts& GetIncreaseDamages() const { return _cacheIncreaseDamages; }
    const DamageAmounts& GetDamageOverTimes() const { return _cacheDamageOverTimes; }
    float GetRemoveBuffWhenAttackChance() const { return _cacheRemoveBuffWhenAttackChance; }
    float GetRemoveBuffWhenAttackedChance() const { return _cacheRemoveBuffWhenAttackedChance; }
    float GetRemoveBuffWhenUseSkillChance() const { return _cacheRemoveBuffWhenUseSkillChance; }
    float GetRemoveBuffWhenUseItemChance() const { return _cacheRemoveBuffWhenUseItemChance; }
    float GetRemoveBuffWhenPickupItemChance() const { return _cacheRemoveBuffWhenPickupItemChance; }
    /// How many entries of this buff a character may hold at once.
    int MaxStack() const { return _cacheMaxStack; }

private:
    // Not owned. It is null only until the first Build, which takes a reference, and copies of the
    // snapshot point to the same definition.
    const Buff* _buff = nullptr;
    int _level = 0;
    float _cacheDuration = 0;
    int _cacheRecoveryHp = 0;
    int _cacheRecoveryMp = 0;
    int _cacheRecoveryStamina = 0;
    int _cacheRecoveryFood = 0;
    int _cacheRecoveryWater = 0;
    CharacterStats _cacheIncreaseStats;
    // Kept apart from the plain increase of the same type, so that a reader can apply the two
    // differently. The attribute pair below follows the same pattern.
    CharacterStats _cacheIncreaseStatsRate;
    AttributeAmounts _cacheIncreaseAttributes;
    AttributeAmounts _cacheIncreaseAttributesRate;
    ElementAmounts _cacheIncreaseResistances;
    ElementAmounts _cacheIncreaseArmors;
    DamageAmounts _cacheIncreaseDamages;
    // Has the same type as the damage increases above but is filled by its own call, so the two
    // must not be swapped.
    DamageAmounts _cacheDamageOverTimes;
    float _cacheRemoveBuffWhenAttackChance = 0;
    float _cacheRemoveBuffWhenAttackedChance = 0;
    float _cacheRemoveBuffWhenUseSkillChance = 0;
    float _cacheRemoveBuffWhenUseItemChance = 0;
    float _cacheRemoveBuffWhenPickupItemChance = 0;
    int _cacheMaxStack = 0;
};

} // namespace Orvane
