#pragma once

#include "gamedata/RandomAmounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

/// For each built-in stat a range and the chance of a value from it: `minHp`, `maxHp`, `hpApplyRate` and so on.
struct RandomCharacterStats {
#define ORVANE_DECLARE_RANDOM_STAT(field, Name)                                                                        \
    float min##Name = 0;                                                                                               \
    float max##Name = 0;                                                                                               \
    float field##ApplyRate = 0;                                                                                        \
    bool Apply##Name(SubtractiveRandom& random) const { return RollApplyRate(field##ApplyRate, random); }              \
    float GetRandomed##Name(SubtractiveRandom& random) const { return Draw(min##Name, max##Name, random); }
    ORVANE_CORE_STATS(ORVANE_DECLARE_RANDOM_STAT)
#undef ORVANE_DECLARE_RANDOM_STAT

    static void Describe(TypeBuilder<RandomCharacterStats>& type);

    /// Rolls each stat in turn into `stats`, and counts those that apply. It stops when the count reaches
    /// `maxAppliedCount`, unless that is 0 or less.
    void Roll(SubtractiveRandom& random, int maxAppliedCount, CharacterStats& stats, int& appliedCount) const;

private:
    static float Draw(float min, float max, SubtractiveRandom& random);
};

} // namespace Orvane
