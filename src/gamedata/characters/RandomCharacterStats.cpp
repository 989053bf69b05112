/*
 * Draws random values for the built-in stats, each with its own range and chance.
 * `ORVANE_CORE_STATS` expands both the description and the rolls, so the two cover the same stats
 * in the same order.
 */
#include "gamedata/characters/RandomCharacterStats.h"

#include "core/GenericUtils.h"

namespace Orvane {

void RandomCharacterStats::Describe(TypeBuilder<RandomCharacterStats>& type) {
// For the pair `hp` and `Hp` this gives the names "minHp", "maxHp" and "hpApplyRate".
#define ORVANE_DESCRIBE_RANDOM_STAT(field, Name)                                                                       \
    type.Field("min" #Name, &RandomCharacterStats::min##Name);                                                         \
    type.Field("max" #Name, &RandomCharacterStats::max##Name);                                                         \
    type.Field(#field "ApplyRate", &RandomCharacterStats::field##ApplyRate);
    ORVANE_CORE_STATS(ORVANE_DESCRIBE_RANDOM_STAT)
#undef ORVANE_DESCRIBE_RANDOM_STAT
}

void RandomCharacterStats::Roll(SubtractiveRandom& random, int maxAppliedCount, CharacterStats& stats,
                                int& appliedCount) const {
    const auto roll = [&](float& stat, float min, float max, float applyRate) {
        // The count comes from the caller and carries on: with a maximum of 2 and a count of 1 on
        // entry, one more stat can apply. Once full, the chance is not rolled either, and the
        // remaining stats keep their values.
        const bool isFull = maxAppliedCount > 0 && appliedCount >= maxAppliedCount;
        if (!isFull && RollApplyRate(applyRate, random)) {
            stat = Draw(min, max, random);
            ++appliedCount;
        }
    };
#define ORVANE_ROLL_STAT(field, Name) roll(stats.field, min##Name, max##Name, field##ApplyRate);
    ORVANE_CORE_STATS(ORVANE_ROLL_STAT)
#undef ORVANE_ROLL_STAT
}

float RandomCharacterStats::Draw(float min, float max, SubtractiveRandom& random) {
    return GenericUtils::RandomFloat(random, min, max);
}

} // namespace Orvane
