/*
 * Converts between byte positions in the text and places in the rectangle, for carets and
 * selections. Each query typesets the text again at the current size, so its answer follows the
 * latest text and layout. Lines run from top to bottom while y grows upwards, and both line
 * searches fall back on the last line, so a block needs at least one.
 */
#include "engine/widgets/graphics/Label.h"

namespace Orvane::Engine {

size_t Label::ByteOfGlyph(size_t glyph) {
    const auto glyphs = Shaped().Glyphs();
    return glyph < glyphs.size() ? glyphs[glyph].cluster : _text.size();
}

// Stops at the line's ends: a position before the line gives its left edge and one after it the
// right edge, which RangeRects relies on to skip lines outside the range.
float Label::PenAt(const Block& block, const PlacedLine& line, size_t position) {
    float pen = line.corner.x;
    for (size_t glyph = line.begin; glyph < line.end && ByteOfGlyph(glyph) < position; ++glyph)
        pen += Shaped().Glyphs()[glyph].advance * block.fontSize;
    return pen;
}

size_t Label::PositionAt(Vector2 point) {
    const Block block = Typeset(Area().Size());
    const auto last = std::prev(block.lines.end());
    const auto line =
        std::find_if(block.lines.begin(), last, [&](const auto& each) { return point.y >= each.corner.y; });

    // The position after a line's last glyph is shown on the next line.
    const size_t end = line == last ? line->end : line->end - 1;
    float pen = line->corner.x;
    size_t glyph = line->begin;
    for (; glyph < end; ++glyph) {
        const float advance = Shaped().Glyphs()[glyph].advance * block.fontSize;
        // With the pen at 20 and an advance of 10, x = 24 lands before the glyph and x = 26 after
        // it.
        if (point.x < pen + advance / 2)
            break;
        pen += advance;
    }
    return ByteOfGlyph(glyph);
}

Rect Label::CaretAt(size_t position) {
    const Block block = Typeset(Area().Size());
    const auto holdsPosition = [&](const PlacedLine& line) { return position < ByteOfGlyph(line.end); };
    const PlacedLine& line = *std::find_if(block.lines.begin(), std::prev(block.lines.end()), holdsPosition);
    return {PenAt(block, line, position), line.corner.y, 0, block.lineHeight};
}

std::vector<Rect> Label::RangeRects(size_t begin, size_t end) {
    const Block block = Typeset(Area().Size());
    std::vector<Rect> rects;
    for (const PlacedLine& line : block.lines) {
        const float left = PenAt(block, line, begin);
        const float right = PenAt(block, line, end);
        if (right > left)
            rects.push_back({left, line.corner.y, right - left, block.lineHeight});
    }
    return rects;
}

} // namespace Orvane::Engine
