#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane {

/// What a LAN host says about itself to those who search: its player's character.
struct DiscoveryData {
    std::string id;
    std::string characterName;
    int32_t level = 0;

    /// Nothing unless the text is a JSON object with an id.
    static std::optional<DiscoveryData> FromJson(std::string_view text);
    std::string ToJson() const;

    bool operator==(const DiscoveryData&) const = default;
};

} // namespace Orvane
