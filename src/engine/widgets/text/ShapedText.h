#pragma once

#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/Markup.h"

#include <span>

namespace Orvane::Engine {

/// A text as glyphs, measured in ems. Shaping is the costly step and is done once; lines are cheap to break again.
class ShapedText {
public:
    /// What a glyph means for breaking lines.
    enum class Kind : uint8_t { Letter, Space, BreaksAfter, LineFeed };

    /// A glyph with what is needed to place and draw it.
    struct Glyph : Font::Glyph {
        const Font* font = nullptr;
        Kind kind = Kind::Letter;
        std::optional<Color> color;
    };

    /// The glyphs [begin, end), with the blanks or the line feed that end them. The width leaves those out.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };

    ShapedText() = default;
    ShapedText(const StyledText& styled, const Font& font);

    std::span<const Glyph> Glyphs() const { return _glyphs; }

    /// Breaks at line feeds, and between words where a line would be wider than `width`; a word that is wider by
    /// itself is split. There is always at least one line.
    std::vector<Line> BreakLines(float width) const;

private:
    void AppendRun(const StyledText& styled, const Font& font, size_t begin, size_t end);
    Line NextLine(size_t begin, float width) const;

    std::vector<Glyph> _glyphs;
};

} // namespace Orvane::Engine
