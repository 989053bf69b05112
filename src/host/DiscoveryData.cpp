/*
 * Writes a host's description as JSON and reads it back under the same three keys. Unreadable
 * text, or text without an id, gives an empty result instead of an exception.
 */
#include "host/DiscoveryData.h"

#include <nlohmann/json.hpp>

namespace Orvane {

std::optional<DiscoveryData> DiscoveryData::FromJson(std::string_view text) {
    try {
        const auto json = nlohmann::json::parse(text);
        const DiscoveryData data{json.value("id", ""), json.value("characterName", ""), json.value("level", 0)};
        return data.id.empty() ? std::nullopt : std::optional(data);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string DiscoveryData::ToJson() const {
    const nlohmann::ordered_json json{{"id", id}, {"characterName", characterName}, {"level", level}};
    // Invalid UTF-8 in a name is replaced; the library's default is to throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Orvane
