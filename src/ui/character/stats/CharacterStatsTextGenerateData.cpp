#include "ui/character/stats/CharacterStatsTextGenerateData.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "ui/character/amounts/AmountTexts.h"

namespace Orvane {
namespace {

/// The number that a stat shows, and the style in which it prints.
std::pair<float, std::string_view> ShownNumber(float value, StatStyle style, bool isRate) {
    if (isRate)
        return {value * 100, "N2"};
    switch (style) {
    case StatStyle::Amount:
        return {value, "N0"};
    case StatStyle::Decimal:
        return {value, "N2"};
    case StatStyle::Fraction:
        return {value * 100, "N2"};
    case StatStyle::Gain:
        return {value * 100, "N0"};
    }
    return {value, "N0"};
}

} // namespace

std::string CharacterStatsTextGenerateData::GetText() {
    std::string text;
    const auto add = [&](float value, StatStyle style, const std::string& formatKey, TextWrapper* label) {
        const auto [number, format] = ShownNumber(value, style, isRate);
        const std::string numberText =
            isBonus ? GenericUtils::ToBonusString(number, format) : Text::Number(number, format);
        const std::string line = Text::Format(LanguageManager::GetText(formatKey), numberText);
        // The stored value decides, so that a stat which rounds to nothing still has its line.
        if (value != 0) {
            if (!text.empty())
                text += '\n';
            text += line;
        }
        SetText(label, line);
    };
#define ORVANE_STAT_LINE(field, Name, KEY, style) add(data.field, StatStyle::style, field##StatsFormat, uiText##Name);
    ORVANE_SHOWN_STATS(ORVANE_STAT_LINE)
#undef ORVANE_STAT_LINE
    DevExtUtils::InvokeInstanceDevExtMethods(this, "GetText", std::string(text));
    return text;
}

} // namespace Orvane
