#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

/// A text with its colour tags taken out.
struct StyledText {
    /// From this byte on the text has this colour, or the label's own when there is none.
    struct ColorChange {
        size_t begin = 0;
        std::optional<Color> color;
    };

    /// Always valid UTF-8.
    std::string text;
    std::vector<ColorChange> colors;
};

/// Reads nested `<color=red>`, `<color=#rrggbb>` and `<color=#rrggbbaa>` tags. What is not such a tag stays as text.
StyledText ParseMarkup(std::string_view source);

/// The text as it is, tags and all.
StyledText WithoutMarkup(std::string_view source);

/// Makes a text, such as what a player typed, show literally inside one that has tags.
std::string EscapeMarkup(std::string_view text);

} // namespace Orvane::Engine
