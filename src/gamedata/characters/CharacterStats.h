#pragma once

#include "core/Vocabulary.h"

/// Applies X(field, Name) to each built-in stat. Items roll their random stats in this order.
// clang-format off
#define ORVANE_CORE_STATS(X) \
    X(hp, Hp) \
    X(hpRecovery, HpRecovery) \
    X(hpLeechRate, HpLeechRate) \
    X(mp, Mp) \
    X(mpRecovery, MpRecovery) \
    X(mpLeechRate, MpLeechRate) \
    X(stamina, Stamina) \
    X(staminaRecovery, StaminaRecovery) \
    X(staminaLeechRate, StaminaLeechRate) \
    X(food, Food) \
    X(water, Water) \
    X(accuracy, Accuracy) \
    X(evasion, Evasion) \
    X(criRate, CriRate) \
    X(criDmgRate, CriDmgRate) \
    X(blockRate, BlockRate) \
    X(blockDmgRate, BlockDmgRate) \
    X(moveSpeed, MoveSpeed) \
    X(atkSpeed, AtkSpeed) \
    X(weightLimit, WeightLimit) \
    X(slotLimit, SlotLimit) \
    X(goldRate, GoldRate) \
    X(expRate, ExpRate) \
    X(itemDropRate, ItemDropRate)
// clang-format on

namespace Orvane {

/// The stats that classes, attributes, equipment and buffs add up; or rates by which they multiply them.
struct CharacterStats {
#define ORVANE_DECLARE_STAT(field, Name) float field = 0;
    ORVANE_CORE_STATS(ORVANE_DECLARE_STAT)
#undef ORVANE_DECLARE_STAT
    /// An add-on's stat: only the handlers of GameExtensionInstance carry it through the operators.
    float testStat1 = 0;

    static const CharacterStats Empty;

    static void Describe(TypeBuilder<CharacterStats>& type);

    CharacterStats operator+(const CharacterStats& other) const;
    CharacterStats operator*(float multiplier) const;
    /// Stat by stat.
    CharacterStats operator*(const CharacterStats& rates) const;
    CharacterStats& operator+=(const CharacterStats& other) { return *this = *this + other; }
    bool operator==(const CharacterStats&) const = default;
};

inline constexpr CharacterStats CharacterStats::Empty;

/// The growth of stats from a level on.
struct CharacterStatsIncrementalByLevel {
    int32_t minLevel = 0;
    CharacterStats statsIncreaseEachLevel;

    static void Describe(TypeBuilder<CharacterStatsIncrementalByLevel>& type);
};

/// Stats that grow with a level.
struct CharacterStatsIncremental {
    CharacterStats baseStats;
    CharacterStats statsIncreaseEachLevel;
    /// In order of level.
    std::vector<CharacterStatsIncrementalByLevel> statsIncreaseEachLevelByLevels;

    static void Describe(TypeBuilder<CharacterStatsIncremental>& type);
    CharacterStats GetCharacterStats(int level) const;
};

} // namespace Orvane
