#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

class CalculatedBuff;
struct EntityInfo;

/// Turns rates into whole points of a character's vitals, without losing the fractions.
///
/// The unit of the rates is the caller's: a second for natural recovery, the whole duration for a buff.
class CharacterRecoveryData {
public:
    float recoveryingHp = 0;
    float recoveryingMp = 0;
    float recoveryingStamina = 0;
    float recoveryingFood = 0;
    float recoveryingWater = 0;
    float decreasingHp = 0;
    float decreasingMp = 0;
    float decreasingStamina = 0;
    float decreasingFood = 0;
    float decreasingWater = 0;
    /// After the character's defences.
    float totalDamageOverTime = 0;
    DamageAmounts damageOverTimes;

    explicit CharacterRecoveryData(BaseCharacterEntity& characterEntity);

    /// Takes the rates from a buff, and rolls its damage over time once and for all. The entry may be null.
    void SetupByBuff(std::shared_ptr<CharacterBuff> buff, const CalculatedBuff& calculatedBuff);
    /// Applies this many units. It may kill the character.
    void Apply(float rate);
    /// Forgets the buff, the rates and the fractions.
    void Clear();

private:
    struct Vital;

    /// What has been gathered and not yet applied.
    struct Fractions {
        float recovery = 0;
        float decrease = 0;
    };

    static constexpr size_t VITAL_COUNT = 5;
    static const std::array<Vital, VITAL_COUNT> VITALS;

    void ApplyDamageOverTime(const EntityInfo& causer, float rate);

    Ref<BaseCharacterEntity> _characterEntity;
    std::shared_ptr<CharacterBuff> _buff;
    std::array<Fractions, VITAL_COUNT> _fractions;
    float _damageFraction = 0;
};

} // namespace Orvane
