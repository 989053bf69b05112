#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Orvane::Engine::Text {

/// One value for a pattern: a text or a number.
struct FormatArgument {
    std::variant<std::string_view, int64_t, float, double> value;

    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
};

/// Prints a number in a style such as "N0" (1,235), "N2" (1,234.57), "F1" (1234.6), "D2" or "00" (07), or in its
/// shortest form without one. Ties go away from zero, and nothing prints as "-0".
std::string Number(FormatArgument number, std::string_view style = {});

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills a pattern that comes from data: "{0} has {1:N0} gold". A malformed or unmatched placeholder stays as it is.
/// For a pattern written in the code, use fmt::format, which checks it while compiling.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

} // namespace Orvane::Engine::Text
