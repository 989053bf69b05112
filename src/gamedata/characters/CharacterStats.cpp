/*
 * Adds, multiplies and grows character stats. One table of names and member pointers, built from
 * ORVANE_CORE_STATS, drives both the description and the operators, so a stat added to that list
 * takes part in all of them. Each operator first works through the table and then raises an event,
 * in which add-ons treat their own stats.
 */
#include "gamedata/characters/CharacterStats.h"

#include "gamedata/GameExtensionInstance.h"

namespace Orvane {

namespace {

#define ORVANE_STAT_MEMBER(field, Name) std::pair{#field, &CharacterStats::field},
constexpr std::array CORE_STATS{ORVANE_CORE_STATS(ORVANE_STAT_MEMBER)};
#undef ORVANE_STAT_MEMBER

} // namespace

void CharacterStats::Describe(TypeBuilder<CharacterStats>& type) {
    for (const auto& [name, stat] : CORE_STATS)
        type.Field(name, stat);
    type.Field("testStat1", &CharacterStats::testStat1);
}

CharacterStats CharacterStats::operator+(const CharacterStats& other) const {
    CharacterStats result = *this;
    for (const auto& [name, stat] : CORE_STATS)
        result.*stat += other.*stat;
    // Until a handler changes it, testStat1 in the result is just the left operand's value, since
    // the loop does not touch it.
    GameExtensionInstance::OnAddCharacterStats().Raise(result, other);
    return result;
}

CharacterStats CharacterStats::operator*(float multiplier) const {
    CharacterStats result = *this;
    for (const auto& [name, stat] : CORE_STATS)
        result.*stat *= multiplier;
    GameExtensionInstance::OnMultiplyCharacterStatsWithNumber().Raise(result, multiplier);
    return result;
}

// Stats default to 0, so a rate left unset wipes out its stat: hp 200 with a rate of 1.5 gives
// 300, but with no rate gives 0.
CharacterStats CharacterStats::operator*(const CharacterStats& rates) const {
    CharacterStats result = *this;
    for (const auto& [name, stat] : CORE_STATS)
        result.*stat *= rates.*stat;
    GameExtensionInstance::OnMultiplyCharacterStats().Raise(result, rates);
    return result;
}

void CharacterStatsIncrementalByLevel::Describe(TypeBuilder<CharacterStatsIncrementalByLevel>& type) {
    type.Field("minLevel", &CharacterStatsIncrementalByLevel::minLevel);
    type.Field("statsIncreaseEachLevel", &CharacterStatsIncrementalByLevel::statsIncreaseEachLevel);
}

void CharacterStatsIncremental::Describe(TypeBuilder<CharacterStatsIncremental>& type) {
    type.Field("baseStats", &CharacterStatsIncremental::baseStats);
    type.Field("statsIncreaseEachLevel", &CharacterStatsIncremental::statsIncreaseEachLevel);
    type.Field("statsIncreaseEachLevelByLevels", &CharacterStatsIncremental::statsIncreaseEachLevelByLevels);
}

CharacterStats CharacterStatsIncremental::GetCharacterStats(int level) const {
    const auto& rows = statsIncreaseEachLevelByLevels;
    if (rows.empty())
        return baseStats + statsIncreaseEachLevel * (static_cast<float>(level) - 1);

    CharacterStats stats = baseStats;
    size_t row = 0;
    // Adds the growth of one level at a time. With rows from levels 3 and 5, level 6 takes the
    // general growth once (level 2), the first row twice (3 and 4) and the second twice (5 and 6).
    // The 64-bit counter can pass the highest int level without overflowing.
    for (int64_t reached = 2; reached <= level; ++reached) {
        stats += reached < rows.front().minLevel ? statsIncreaseEachLevel : rows[row].statsIncreaseEachLevel;
        // Looks one level ahead, so that the next row is already in place when its minLevel is
        // reached.
        if (row + 1 < rows.size() && reached + 1 >= rows[row + 1].minLevel)
            ++row;
    }
    return stats;
}

} // namespace Orvane
