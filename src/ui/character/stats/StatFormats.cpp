/*
 * Copies a view's labels, stats and format keys into a fresh generator, lets add-ons alter it, and
 * returns the text it makes.
 */
#include "ui/character/stats/StatFormats.h"

#include "core/DevExtUtils.h"

namespace Orvane {

std::string StatFormats::StatsText(const Component& view, const CharacterStats& stats, bool isRate, bool isBonus,
                                   const StatLabels& labels) const {
    CharacterStatsTextGenerateData generator;
    static_cast<StatLabels&>(generator) = labels;
    generator.data = stats;
    generator.isRate = isRate;
    generator.isBonus = isBonus;
// Picks the rate or plain key for each stat. This comes before the add-on call, so add-ons see the
// finished keys and can replace them.
#define ORVANE_STAT_FORMAT(field, Name, ...)                                                                           \
    generator.field##StatsFormat = (isRate ? formatKey##Name##RateStats : formatKey##Name##Stats).ToString();
    ORVANE_SHOWN_STATS(ORVANE_STAT_FORMAT)
#undef ORVANE_STAT_FORMAT
    DevExtUtils::InvokeInstanceDevExtMethods(
        &view, isRate ? "SetRateStatsGenerateTextData" : "SetStatsGenerateTextData", generator);
    return generator.GetText();
}

} // namespace Orvane
