#pragma once

#include "gamedata/characters/CharacterStats.h"
#include "ui/character/stats/StatTable.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// A label for each stat, from `uiTextHp` to `uiTextItemDropRate`.
struct StatLabels {
#define ORVANE_STAT_LABEL(field, Name, ...) Ref<TextWrapper> uiText##Name;
    ORVANE_SHOWN_STATS(ORVANE_STAT_LABEL)
#undef ORVANE_STAT_LABEL
};

/// Turns a block of stats into text. A screen makes one, fills it in and calls GetText.
struct CharacterStatsTextGenerateData : StatLabels {
    CharacterStats data;
    /// Every value is a percentage with two decimals.
    bool isRate = false;
    /// Every value carries its sign.
    bool isBonus = false;
    // The key of each stat's text, from `hpStatsFormat` to `itemDropRateStatsFormat`.
#define ORVANE_STAT_FORMAT(field, ...) std::string field##StatsFormat;
    ORVANE_SHOWN_STATS(ORVANE_STAT_FORMAT)
#undef ORVANE_STAT_FORMAT

    /// The lines of the stats that are not zero. Each label gets its stat's line, zero or not.
    std::string GetText();
};

} // namespace Orvane
