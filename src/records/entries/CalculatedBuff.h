#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

struct Buff;

/// A buff's level-scaled values at one level, worked out once.
class CalculatedBuff {
public:
    CalculatedBuff() = default;
    CalculatedBuff(const Buff& buff, int level) { Build(buff, level); }

    /// Replaces every value in place. The definition is game data, and must outlive the snapshot.
    void Build(const Buff& buff, int level);

    /// The empty buff before the first build.
    const Buff& GetBuff() const;
    int GetLevel() const { return _level; }
    float GetDuration() const { return _duration; }
    int GetRecoveryHp() const { return _recoveryHp; }
    int GetRecoveryMp() const { return _recoveryMp; }
    int GetRecoveryStamina() const { return _recoveryStamina; }
    int GetRecoveryFood() const { return _recoveryFood; }
    int GetRecoveryWater() const { return _recoveryWater; }
    const CharacterStats& GetIncreaseStats() const { return _increaseStats; }
    const CharacterStats& GetIncreaseStatsRate() const { return _increaseStatsRate; }
    const AttributeAmounts& GetIncreaseAttributes() const { return _increaseAttributes; }
    const AttributeAmounts& GetIncreaseAttributesRate() const { return _increaseAttributesRate; }
    const ElementAmounts& GetIncreaseResistances() const { return _increaseResistances; }
    const ElementAmounts& GetIncreaseArmors() const { return _increaseArmors; }
    const DamageAmounts& GetIncreaseDamages() const { return _increaseDamages; }
    const DamageAmounts& GetDamageOverTimes() const { return _damageOverTimes; }
    float GetRemoveBuffWhenAttackChance() const { return _removeBuffWhenAttackChance; }
    float GetRemoveBuffWhenAttackedChance() const { return _removeBuffWhenAttackedChance; }
    float GetRemoveBuffWhenUseSkillChance() const { return _removeBuffWhenUseSkillChance; }
    float GetRemoveBuffWhenUseItemChance() const { return _removeBuffWhenUseItemChance; }
    float GetRemoveBuffWhenPickupItemChance() const { return _removeBuffWhenPickupItemChance; }
    /// How many entries of this buff a character may hold at once.
    int MaxStack() const { return _maxStack; }

private:
    const Buff* _buff = nullptr;
    int _level = 0;
    float _duration = 0;
    int _recoveryHp = 0;
    int _recoveryMp = 0;
    int _recoveryStamina = 0;
    int _recoveryFood = 0;
    int _recoveryWater = 0;
    CharacterStats _increaseStats;
    CharacterStats _increaseStatsRate;
    AttributeAmounts _increaseAttributes;
    AttributeAmounts _increaseAttributesRate;
    ElementAmounts _increaseResistances;
    ElementAmounts _increaseArmors;
    DamageAmounts _increaseDamages;
    DamageAmounts _damageOverTimes;
    float _removeBuffWhenAttackChance = 0;
    float _removeBuffWhenAttackedChance = 0;
    float _removeBuffWhenUseSkillChance = 0;
    float _removeBuffWhenUseItemChance = 0;
    float _removeBuffWhenPickupItemChance = 0;
    int _maxStack = 0;
};

} // namespace Orvane
