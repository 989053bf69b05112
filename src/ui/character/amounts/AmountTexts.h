#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "core/values/MinMax.h"
#include "gamedata/Forward.h"

/// How the screens print amounts. A bonus carries its sign, also when it is zero.
namespace Orvane::AmountTexts {

/// "1,235"
std::string Whole(float amount, bool isBonus = false);
std::string Whole(int32_t amount, bool isBonus = false);
/// "1,234.50"
std::string Decimal(float amount, bool isBonus = false);
/// A fraction as a percentage, without the percent sign: 0.055 is "5.50".
std::string Percent(float fraction, bool isBonus = false);
/// Null stands for the default element.
std::string ElementTitle(DamageElement* element);
/// Only the lower end of a bonus is signed.
std::string Damage(const UILocaleKeySetting& format, DamageElement* element, MinMaxFloat amount, bool isBonus = false);
/// The default element goes unnamed.
std::string Infliction(const UILocaleKeySetting& plain, const UILocaleKeySetting& asElemental, DamageElement* element,
                       float rate);

/// The ways to write what is needed beside what is there.
struct RequirementFormats {
    const UILocaleKeySetting& simple;
    const UILocaleKeySetting& enough;
    const UILocaleKeySetting& notEnough;
    bool useSimpleIfEnough;

    template <class Amount>
    std::string Line(const std::string& title, Amount current, Amount required) const {
        const bool isMet = current >= required;
        if (isMet && useSimpleIfEnough)
            return simple.Format(title, Whole(required));
        return (isMet ? enough : notEnough).Format(title, Whole(current), Whole(required));
    }
};

/// Puts a line feed first, unless the text is still empty.
void AppendLine(std::string& text, std::string_view line);

} // namespace Orvane::AmountTexts
