/*
 * Turns styled text into glyphs and cuts them into lines. The constructor splits the text into
 * runs that share a font, and AppendRun shapes each run and notes every glyph's break kind and
 * colour. BreakLines then needs just those glyphs, so another width costs no new shaping.
 */
#include "engine/widgets/text/ShapedText.h"

#include <utf8.h>

namespace Orvane::Engine {
namespace {

ShapedText::Kind BreakKindOf(char32_t character) {
    if (character == '\n')
        return ShapedText::Kind::LineFeed;
    if (character <= ' ')
        return ShapedText::Kind::Space;
    // Text in this range has no spaces between words, so a line may end after any of its
    // characters. A no-break space lies outside it and counts as a letter, so it holds its
    // neighbours together.
    const bool ideograph = character >= 0x3000 && character <= 0x9fff;
    return ideograph || character == '-' ? ShapedText::Kind::BreaksAfter : ShapedText::Kind::Letter;
}

std::optional<Color> ColorAtByte(const StyledText& styled, size_t byte) {
    // The last change at or before the byte wins, also when several share one position.
    const auto next = std::ranges::upper_bound(styled.colors, byte, {}, &StyledText::ColorChange::begin);
    return next == styled.colors.begin() ? std::nullopt : std::prev(next)->color;
}

} // namespace

ShapedText::ShapedText(const StyledText& styled, const Font& font) {
    const std::string& text = styled.text;
    const Font* runFont = &font;
    size_t runBegin = 0;
    for (auto next = text.begin(); next != text.end();) {
        // Taken before the decoding below moves `next` on, so a new run begins at the character
        // that needs the other font.
        const auto byte = static_cast<size_t>(next - text.begin());
        const Font& covering = font.Covering(utf8::unchecked::next(next));
        if (&covering != runFont) {
            AppendRun(styled, *runFont, runBegin, byte);
            runFont = &covering;
            runBegin = byte;
        }
    }
    AppendRun(styled, *runFont, runBegin, text.size());
}

void ShapedText::AppendRun(const StyledText& styled, const Font& font, size_t begin, size_t end) {
    for (const Font::Glyph& shaped : font.Shape(styled.text, begin, end)) {
        const char32_t character = utf8::unchecked::peek_next(styled.text.begin() + shaped.cluster);
        Glyph glyph{shaped, &font, BreakKindOf(character), ColorAtByte(styled, shaped.cluster)};
        // Control characters take no room whatever the font says, except a tab, which is one em
        // wide.
        if (character < ' ')
            glyph.advance = character == '\t' ? 1.0f : 0.0f;
        _glyphs.push_back(glyph);
    }
}

// With glyphs of 1 em and a width of 4, "ab cd" passes the width at "d" and falls back to the
// break after the blank: the line is [0, 3) and 2 wide.
ShapedText::Line ShapedText::NextLine(size_t begin, float width) const {
    Line line{begin, begin};
    std::optional<Line> atLastBreak;
    float pen = 0;
    for (; line.end < _glyphs.size(); ++line.end) {
        const Glyph& glyph = _glyphs[line.end];
        if (glyph.kind == Kind::LineFeed)
            return {begin, line.end + 1, line.width};
        pen += glyph.advance;
        if (glyph.kind != Kind::Space) {
            // Blanks skip this test, so they may hang over the edge. The first glyph is taken even
            // when it is too wide; without that the line would be empty and BreakLines would not
            // end.
            if (pen > width && line.end > begin)
                return atLastBreak.value_or(line);
            line.width = pen;
        }
        if (glyph.kind != Kind::Letter)
            atLastBreak = Line{begin, line.end + 1, line.width};
    }
    return line;
}

std::vector<ShapedText::Line> ShapedText::BreakLines(float width) const {
    std::vector<Line> lines{NextLine(0, width)};
    while (lines.back().end < _glyphs.size())
        lines.push_back(NextLine(lines.back().end, width));
    // A final line feed opens one more, empty line, so "a" with a line feed after it gives two.
    if (!_glyphs.empty() && _glyphs.back().kind == Kind::LineFeed)
        lines.push_back({_glyphs.size(), _glyphs.size()});
    return lines;
}

} // namespace Orvane::Engine
