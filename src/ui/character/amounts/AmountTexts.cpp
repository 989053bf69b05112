/*
 * Turns amounts, element names and damage lines into the text that the amount views show. The
 * number functions all go through Print, which chooses between signed and plain output, and the
 * line builders combine their results with a format that the caller supplies. There is no state
 * here; the default element is looked up from the GameInstance on each call that needs it.
 */
#include "ui/character/amounts/AmountTexts.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageElement.h"

namespace Orvane::AmountTexts {
namespace {

// The number keeps its own type, since a float cannot hold every int32_t above 16,777,216 exactly.
std::string Print(auto number, std::string_view style, bool isBonus) {
    return isBonus ? GenericUtils::ToBonusString(number, style) : Text::Number(number, style);
}

} // namespace

std::string Whole(float amount, bool isBonus) {
    return Print(amount, "N0", isBonus);
}
std::string Whole(int32_t amount, bool isBonus) {
    return Print(amount, "N0", isBonus);
}
std::string Decimal(float amount, bool isBonus) {
    return Print(amount, "N2", isBonus);
}
std::string Percent(float fraction, bool isBonus) {
    return Print(fraction * 100, "N2", isBonus);
}

std::string ElementTitle(DamageElement* element) {
    if (!element && GameInstance::Singleton())
        element = GameInstance::Singleton()->DefaultDamageElement();
    // Still null here when there is no GameInstance or it has no default element.
    return element ? element->Title() : LanguageManager::GetUnknowTitle();
}

std::string Damage(const UILocaleKeySetting& format, DamageElement* element, MinMaxFloat amount, bool isBonus) {
    return format.Format(ElementTitle(element), Whole(amount.min, isBonus), Whole(amount.max));
}

std::string Infliction(const UILocaleKeySetting& plain, const UILocaleKeySetting& asElemental, DamageElement* element,
                       float rate) {
    const DamageElement* fallback =
        GameInstance::Singleton() ? GameInstance::Singleton()->DefaultDamageElement() : nullptr;
    // Printed without decimals, unlike Percent: a rate of 0.25 gives "25", not "25.00".
    const std::string percent = Whole(rate * 100);
    if (!element || element == fallback)
        return plain.Format(percent);
    return asElemental.Format(ElementTitle(element), percent);
}

void AppendLine(std::string& text, std::string_view line) {
    if (!text.empty())
        text += '\n';
    // An empty first line leaves the text empty, so the line after it gets no line feed either.
    text += line;
}

} // namespace Orvane::AmountTexts
