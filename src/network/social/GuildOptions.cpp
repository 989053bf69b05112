/*
 * Converts guild options to and from a JSON object with one key.
 */
#include "network/social/GuildOptions.h"

#include <nlohmann/json.hpp>

namespace Orvane {

GuildOptions GuildOptions::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value in which find matches
    // nothing, so the icon becomes 0.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto icon = json.find("iconDataId");
    return {icon != json.end() && icon->is_number_integer() ? icon->get<int32_t>() : 0};
}

std::string GuildOptions::ToJson() const {
    return nlohmann::json{{"iconDataId", iconDataId}}.dump();
}

} // namespace Orvane
