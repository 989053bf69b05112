/*
 * Looks up one named setting at a time, in a parsed JSON object or in a list of arguments, and
 * converts it to the type of the caller's variable. The file reads find their member with
 * FindMember and throw through FailType when it is of the wrong kind. The typed command-line reads
 * all go through the string overload of ReadArgs, and the numeric ones then parse its text and
 * report a bad number by returning false. No state is kept between calls.
 */
#include "mmo/servers/config/ConfigReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace Orvane::MMO::ConfigReader {
namespace {

// Null means that there is no object or no such member. A member holding JSON null still gives a
// pointer, which points into the caller's config.
const nlohmann::json* FindMember(Config config, std::string_view configName) {
    if (!config || !config->is_object())
        return nullptr;
    const auto found = config->find(configName);
    return found == config->end() ? nullptr : &*found;
}

// The message gives the value's JSON type and not the value, which may be a secret.
[[noreturn]] void FailType(std::string_view configName, std::string_view expected, const nlohmann::json& value) {
    throw ConfigTypeError(fmt::format("The setting {} must be {}, not {}", configName, expected, value.type_name()));
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus but not a plus.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-')
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also succeeds on a leading number, so the end is compared too: "42abc" stops
    // after 42 and is refused, as is "4.5" for an int32_t.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // "inf" and "nan" are read as floats, but no setting can take them.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(number))
            return std::nullopt;
    }
    return number;
}

template <class Number>
bool ReadNumber(Args args, std::string_view argName, Number& result, Number defaultValue) {
    result = defaultValue;
    std::string text;
    // A missing option returns here with the default in place, while text that is no number ends
    // below with 0; both return false.
    if (!ReadArgs(args, argName, text, fmt::format("{}", defaultValue)))
        return false;
    const std::optional<Number> number = ParseNumber<Number>(text);
    result = number.value_or(0);
    return number.has_value();
}

} // namespace

bool ReadConfigs(Config config, std::string_view configName, std::optional<std::string>& result,
                 std::optional<std::string> defaultValue) {
    // The default is a copy of its own, so a caller may pass one variable as both result and
    // default.
    result = std::move(defaultValue);
    const nlohmann::json* value = FindMember(config, configName);
    if (!value)
        return false;
    if (value->is_null())
        result.reset();
    else if (value->is_string())
        result = value->get<std::string>();
    else
        FailType(configName, "a text", *value);
    return true;
}

bool ReadConfigs(Config config, std::string_view configName, int32_t& result, int32_t defaultValue) {
    result = defaultValue;
    const nlohmann::json* value = FindMember(config, configName);
    if (!value)
        return false;
    // The parser stores whole numbers without a minus as uint64_t. 18446744073709551615 turns into
    // -1 as an int64_t and passes the lower bound, so the upper bound must look at the unsigned
    // value.
    const bool fits =
        value->is_number_integer() && value->get<int64_t>() >= INT32_MIN &&
        (value->is_number_unsigned() ? value->get<uint64_t>() <= INT32_MAX : value->get<int64_t>() <= INT32_MAX);
    if (!fits)
        FailType(configName, "a 32-bit whole number", *value);
    result = value->get<int32_t>();
    return true;
}

bool ReadConfigs(Config config, std::string_view configName, bool& result, bool defaultValue) {
    result = defaultValue;
    const nlohmann::json* value = FindMember(config, configName);
    if (!value)
        return false;
    if (!value->is_boolean())
        FailType(configName, "true or false", *value);
    result = value->get<bool>();
    return true;
}

bool ReadConfigs(Config config, std::string_view configName, std::vector<std::string>& result,
                 std::vector<std::string> defaultValue) {
    result = std::move(defaultValue);
    const nlohmann::json* value = FindMember(config, configName);
    if (!value)
        return false;
    if (!value->is_array())
        FailType(configName, "a list", *value);
    result.clear();
    // An element that is no text is kept as its JSON text, so ["a", 5] reads as "a" and "5".
    for (const nlohmann::json& element : *value)
        result.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    return true;
}

bool ReadArgs(Args args, std::string_view argName, std::string& result, std::string defaultValue) {
    result = std::move(defaultValue);
    const auto found = std::ranges::find(args, argName);
    // An option that is the last argument has no value and reads as if it were missing.
    if (found == args.end() || found + 1 == args.end())
        return false;
    result = *(found + 1);
    return true;
}

bool ReadArgs(Args args, std::string_view argName, int32_t& result, int32_t defaultValue) {
    return ReadNumber(args, argName, result, defaultValue);
}

bool ReadArgs(Args args, std::string_view argName, float& result, float defaultValue) {
    return ReadNumber(args, argName, result, defaultValue);
}

bool ReadArgs(Args args, std::string_view argName, std::vector<std::string>& result,
              std::vector<std::string> defaultValue) {
    std::string text;
    if (!ReadArgs(args, argName, text, std::string())) {
        result = std::move(defaultValue);
        return false;
    }
    result.clear();
    // "a||b" has bars at 1 and 2 and gives "a", "" and "b"; an empty value gives one empty piece.
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        result.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return true;
}

// Unlike ReadArgs, this also finds an option that is the last argument, as a flag may be.
bool IsArgsProvided(Args args, std::string_view argName) {
    return std::ranges::find(args, argName) != args.end();
}

} // namespace Orvane::MMO::ConfigReader
