/*
 * Turns numbers and patterns from data into text. FormatList copies the pattern and hands each
 * placeholder to FillPlaceholder, which picks the argument and calls Number with the text after
 * the colon as the style. Number reads that style into a NumberStyle, prints the value as plain
 * decimal digits and lets ApplyNumberStyle round, pad and group that string; a text argument
 * passes through unstyled. Rounding works on characters and not on floats.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/Text.h"

namespace Orvane::Engine::Text {
namespace {

struct NumberStyle {
    size_t minWholeDigits = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = std::string::npos;
    bool isGrouped = false;
};

/// Reads a picture of the number such as "00" or "#,##0.0#", where '#' is a digit that may be left out.
NumberStyle ReadPictureStyle(std::string_view picture) {
    // For "#,##0.0#" the whole part "#,##0" gives at least 1 digit and grouping, and "0#" gives 1
    // to 2 decimals. Without a point the decimals are empty, so "00" rounds to a whole number.
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(picture.size(), whole.size() + 1));
    const auto zeros = [](std::string_view digits) { return static_cast<size_t>(std::ranges::count(digits, '0')); };
    return {zeros(whole), zeros(decimals), decimals.size(), whole.find(',') != std::string_view::npos};
}

/// An unknown style is the shortest form.
NumberStyle ReadNumberStyle(std::string_view style) {
    if (style.empty())
        return {};
    if (style.find_first_not_of("0#,.") == std::string_view::npos)
        return ReadPictureStyle(style);
    const std::optional<int32_t> digits = ParseInt(style.substr(1));
    if (style.size() > 1 && (!digits || *digits < 0 || *digits > 99))
        return {};
    const size_t decimals = digits.value_or(2);
    switch (style.front()) {
    case 'N':
    case 'n':
        return {1, decimals, decimals, true};
    case 'F':
    case 'f':
        return {1, decimals, decimals};
    case 'D':
    case 'd':
        return {static_cast<size_t>(digits.value_or(1)), 0, 0};
    default:
        return {};
    }
}

/// Adds one to the last digit.
void IncrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    // Reached when each digit was 9: "999" has become "000" and grows to "1000".
    digits.insert(0, 1, '1');
}

/// Works on the shortest decimal form, so that 1.005 is the tie that its author wrote and not the float below it.
std::string ApplyNumberStyle(std::string_view shortest, const NumberStyle& style) {
    // Expects an optional minus, digits and perhaps a point with more digits, but no exponent. For
    // 1234.567 in "N2" the digits are "123456", the dropped 7 makes them "123457", and point and
    // comma give "1,234.57".
    const bool isNegative = shortest.starts_with('-');
    shortest.remove_prefix(isNegative);
    const std::string_view whole = shortest.substr(0, shortest.find('.'));
    const std::string_view fraction = shortest.substr(std::min(shortest.size(), whole.size() + 1));

    size_t decimals = std::min(fraction.size(), style.maxDecimals);
    std::string digits = std::string(whole).append(fraction.substr(0, decimals));
    if (decimals < fraction.size() && fraction[decimals] >= '5')
        IncrementDigits(digits);
    // Rounding can leave zeros at the end: 1.999 in "0.##" becomes "200" with 2 decimals and
    // shrinks to "2".
    for (; decimals > style.minDecimals && digits.back() == '0'; --decimals)
        digits.pop_back();
    for (; decimals < style.minDecimals; ++decimals)
        digits += '0';

    // Counted after rounding, which may add a digit: 9.99 in "F1" goes from "99" to "100", which
    // makes 2 whole digits and "10.0".
    size_t wholeDigits = digits.size() - decimals;
    for (; wholeDigits < style.minWholeDigits; ++wholeDigits)
        digits.insert(0, 1, '0');
    if (decimals > 0)
        digits.insert(wholeDigits, 1, '.');
    while (style.isGrouped && wholeDigits > 3)
        digits.insert(wholeDigits -= 3, 1, ',');
    // The number -0.001 in "F2" has only zeros left and prints as "0.00".
    return isNegative && digits.find_first_of("123456789") != std::string::npos ? '-' + digits : digits;
}

template <class Real>
std::string PrintReal(Real number, const NumberStyle& style) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    // Room for the smallest double written out.
    char buffer[400];
    // Without a precision, to_chars gives the fewest digits that read back as the same Real, so a
    // float 0.1 stays "0.1" and is not widened to a double first.
    const char* end = std::to_chars(std::begin(buffer), std::end(buffer), number, std::chars_format::fixed).ptr;
    return ApplyNumberStyle({buffer, end}, style);
}

/// The text for what stands between the braces of "{1:N0}".
std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
    const std::string_view digits = inside.substr(0, inside.find(':'));
    size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index >= arguments.size())
        return std::nullopt;
    return Number(arguments[index], inside.substr(std::min(inside.size(), digits.size() + 1)));
}

} // namespace

std::string Number(FormatArgument number, std::string_view style) {
    if (const auto* text = std::get_if<std::string_view>(&number.value))
        return std::string(*text);
    if (const auto* integer = std::get_if<int64_t>(&number.value))
        return ApplyNumberStyle(std::to_string(*integer), ReadNumberStyle(style));
    if (const auto* single = std::get_if<float>(&number.value))
        return PrintReal(*single, ReadNumberStyle(style));
    return PrintReal(std::get<double>(number.value), ReadNumberStyle(style));
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string result;
    for (size_t brace; (brace = pattern.find_first_of("{}")) != std::string_view::npos;) {
        result += pattern.substr(0, brace);
        pattern.remove_prefix(brace);
        const bool isEscape = pattern.starts_with("{{") || pattern.starts_with("}}");
        const size_t closing = pattern.find('}');
        if (!isEscape && closing != 0 && closing != std::string_view::npos) {
            if (const auto filled = FillPlaceholder(pattern.substr(1, closing - 1), arguments)) {
                result += *filled;
                pattern.remove_prefix(closing + 1);
                continue;
            }
        }
        // A brace that opens no valid placeholder is copied alone and the search goes on behind
        // it, so "{a {0}" still fills its {0}.
        result += pattern.front();
        pattern.remove_prefix(isEscape ? 2 : 1);
    }
    return result.append(pattern);
}

} // namespace Orvane::Engine::Text
