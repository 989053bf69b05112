#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/character/stats/CharacterStatsTextGenerateData.h"

namespace Orvane {

/// The text settings of a view that shows stats: `formatKeyHpStats`, `formatKeyHpRateStats` and so on for each.
struct StatFormats {
#define ORVANE_STAT_SETTINGS(field, Name, KEY, style)                                                                  \
    UILocaleKeySetting formatKey##Name##Stats = UIFormatKeys::UI_FORMAT_##KEY;                                         \
    UILocaleKeySetting formatKey##Name##RateStats = UIFormatKeys::UI_FORMAT_##KEY##_RATE;
    ORVANE_SHOWN_STATS(ORVANE_STAT_SETTINGS)
#undef ORVANE_STAT_SETTINGS

protected:
    template <class View>
    static void DescribeStatFormats(TypeBuilder<View>& type){
#define ORVANE_STAT_FIELDS(field, Name, ...)                                                                           \
    type.Field("formatKey" #Name "Stats", &StatFormats::formatKey##Name##Stats);                                       \
    type.Field("formatKey" #Name "RateStats", &StatFormats::formatKey##Name##RateStats);
        ORVANE_SHOWN_STATS(ORVANE_STAT_FIELDS)
#undef ORVANE_STAT_FIELDS
    }

    /// The text of the stats in these formats, once the add-ons of `view` have had their say.
    std::string StatsText(const Component& view, const CharacterStats& stats, bool isRate, bool isBonus,
                          const StatLabels& labels = {}) const;
};

} // namespace Orvane
