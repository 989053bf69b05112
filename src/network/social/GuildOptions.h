#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane {

/// What a guild's `options` text holds. Servers pass the text on without reading it.
struct GuildOptions {
    int32_t iconDataId = 0;

    /// The text is another player's, so whatever cannot be read gives the defaults.
    static GuildOptions FromJson(std::string_view text);
    std::string ToJson() const;
};

} // namespace Orvane
