/*
 * Converts between id and amount pairs and JSON text, without knowing the definition type that the
 * converter template adds.
 */
#include "gamedata/json/GameDataIntDictJsonConverter.h"

#include <nlohmann/json.hpp>

namespace Orvane::Detail {

std::string WriteNamedAmounts(const NamedAmounts& amounts) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& [id, amount] : amounts)
        object[id] = amount;
    return object.dump();
}

NamedAmounts ReadNamedAmounts(std::string_view json, const std::function<bool(const std::string&)>& isWanted) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below like an array would.
    const auto object = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!object.is_object())
        throw std::invalid_argument("Amounts must be a JSON object");
    NamedAmounts amounts;
    for (const auto& [id, value] : object.items()) {
        if (id.empty())
            throw std::invalid_argument("An amount has no id");
        if (!isWanted(id))
            continue;
        // Fractions are rounded, so 2.6 becomes 3. Anything but a number becomes NAN, which fails
        // both comparisons in the negated range test and so throws too.
        const double amount = value.is_number() ? std::nearbyint(value.get<double>()) : NAN;
        if (!(amount >= INT32_MIN && amount <= INT32_MAX))
            throw std::invalid_argument(fmt::format("The amount of '{}' is no 32-bit number", id));
        amounts.emplace_back(id, static_cast<int32_t>(amount));
    }
    return amounts;
}

} // namespace Orvane::Detail
