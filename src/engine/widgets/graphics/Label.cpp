/*
 * Turns a string into placed glyph quads. Shaped() shapes the text once, independent of the font
 * size, and keeps it until a setting resets it; LinesAt breaks it into lines, Typeset gives each
 * line its corner, and Build draws the visible glyphs. PreferredHeight and Typeset share LinesAt,
 * so the height that is asked for suits the lines that are drawn. Widths in shaped text are in
 * ems, and are multiplied by the font size wherever they meet the rectangle.
 */
#include "engine/widgets/graphics/Label.h"

#include "engine/widgets/drawing/GlyphSheet.h"

namespace Orvane::Engine {
namespace {

/// A little below the outline itself: thin strokes of light text would otherwise sink into a dark panel.
constexpr float GLYPH_EDGE = 0.485f;
// The lowest edge an outline may use: once it is reached, a larger width makes the outline no
// thicker.
constexpr float FAINTEST_EDGE = 0.08f;
/// Rectangles are put on whole pixels, and the fraction that this takes away must not break a line.
constexpr float WIDTH_ALLOWANCE = 1;

void AddGlyphs(Figure& figure, std::span<const ShapedText::Glyph> glyphs, Vector2 pen, float fontSize, float edge,
               auto colorOf) {
    for (const ShapedText::Glyph& glyph : glyphs) {
        const bool isBlank = glyph.kind == ShapedText::Kind::Space || glyph.kind == ShapedText::Kind::LineFeed;
        if (const GlyphSheet::Patch* patch = isBlank ? nullptr : GlyphSheet::Shared().Find(*glyph.font, glyph.id)) {
            const Vector2 origin = pen + Vector2(glyph.offsetX, glyph.offsetY) * fontSize;
            figure.AddQuad(Rect::FromMinMax(origin + patch->bottomLeft * fontSize, origin + patch->topRight * fontSize),
                           Rect::FromMinMax(patch->uvBottomLeft, patch->uvTopRight), colorOf(glyph), edge);
        }
        // Blanks, and glyphs for which the sheet has no patch, still move the pen.
        pen.x += glyph.advance * fontSize;
    }
}

} // namespace

void Label::Describe(TypeBuilder<Label>& type) {
    type.Base<Graphic>();
    type.Shorthand("text");
    type.Field("text", &Label::_text);
    type.Field("font", &Label::_font);
    type.Field("size", &Label::_fontSize);
    type.Field("lineSpacing", &Label::_lineSpacing);
    type.Field("align", &Label::_alignment);
    type.Field("overflow", &Label::_overflow);
    type.Field("padding", &Label::_padding);
    type.Field("outline", &Label::_outline);
    type.Field("outlineColor", &Label::_outlineColor);
    type.Field("markup", &Label::_markup);
    type.Operation("SetText", &Label::SetText);
}

void Label::SetOutline(float width, Color color) {
    Change(_outline, width);
    Change(_outlineColor, color);
}

const ShapedText& Label::Shaped() {
    if (!_shaped) {
        // An unknown font gives an empty text, which Build checks for before it uses the font.
        const Font* font = Font::Find(_font);
        _shaped = font ? ShapedText(_markup ? ParseMarkup(_text) : WithoutMarkup(_text), *font) : ShapedText();
    }
    return *_shaped;
}

float Label::NaturalWidth() {
    return std::ranges::max(Shaped().BreakLines(Math::INFINITE), {}, &ShapedText::Line::width).width * _fontSize;
}

std::vector<ShapedText::Line> Label::LinesAt(float width) {
    // At width 200, padding 20 and font size 15, a line may be (200 - 20 + 1) / 15, or about 12.1
    // ems long.
    const float room = width - _padding.Total().x + WIDTH_ALLOWANCE;
    return Shaped().BreakLines(_overflow == Overflow::Wrap ? room / _fontSize : Math::INFINITE);
}

float Label::PreferredWidth() {
    return std::ceil(NaturalWidth()) + _padding.Total().x;
}

float Label::PreferredHeight(float width) {
    return std::ceil(static_cast<float>(LinesAt(width).size()) * _fontSize * _lineSpacing) + _padding.Total().y;
}

Label::Block Label::Typeset(Vector2 size) {
    const Rect room = _padding.Shrink({0, 0, size.x, size.y});
    Block block{_fontSize};
    // A text 150 wide in a room of 120 goes from size 15 to 12.
    if (_overflow == Overflow::Shrink && NaturalWidth() > room.width + WIDTH_ALLOWANCE)
        block.fontSize *= Math::Clamp01(room.width / NaturalWidth());
    block.lineHeight = block.fontSize * _lineSpacing;

    // The width that layout measured with, and not the snapped one, decides where lines break.
    const std::vector<ShapedText::Line> lines = LinesAt(Area().Size().x);
    const Vector2 alignment = AlignmentPoint(_alignment);
    const float height = static_cast<float>(lines.size()) * block.lineHeight;
    // Starts at the block's top. Two lines of 19.5 in a room 100 high, with an alignment.y of 0.5
    // and no padding, start at 69.5, and their corners are at 50 and 30.5.
    float y = room.y + (room.height - height) * alignment.y + height;
    for (const ShapedText::Line& line : lines) {
        float spare = room.width - line.width * block.fontSize;
        // A line that is to be cut starts at the room's left edge, whatever the alignment.
        if (_overflow == Overflow::Ellipsis)
            spare = std::max(spare, 0.0f);
        y -= block.lineHeight;
        block.lines.push_back({line, {room.x + spare * alignment.x, y}});
    }
    return block;
}

std::vector<ShapedText::Glyph> Label::VisibleGlyphs(const PlacedLine& line, float room) {
    const auto all = Shaped().Glyphs();
    std::vector<ShapedText::Glyph> glyphs(all.begin() + line.begin, all.begin() + line.end);
    if (_overflow != Overflow::Ellipsis || glyphs.empty() || line.width * _fontSize <= room + WIDTH_ALLOWANCE)
        return glyphs;

    const ShapedText::Glyph ellipsis = ShapedText(WithoutMarkup("…"), *glyphs.front().font).Glyphs().front();
    // Counts down in ems. A room of 60 at size 15 is 4 ems; less an ellipsis of 1, three glyphs of
    // 0.8 fit and the fourth is cut. If not even the ellipsis fits, it stands alone.
    float left = room / _fontSize - ellipsis.advance;
    const auto firstCut = std::ranges::find_if(glyphs, [&](const auto& glyph) { return (left -= glyph.advance) < 0; });
    glyphs.erase(firstCut, glyphs.end());
    glyphs.push_back(ellipsis);
    return glyphs;
}

void Label::Build(Figure& figure, Vector2 size, float pixel) {
    if (Shaped().Glyphs().empty())
        return;
    const Block block = Typeset(size);
    // Capitals are centred in their line, so a caption looks centred in any font.
    const float baseline = (block.lineHeight - Font::Find(_font)->CapitalHeight() * block.fontSize) / 2;
    const auto addLines = [&](float edge, auto colorOf) {
        for (const PlacedLine& line : block.lines) {
            const Vector2 pen = glm::round((line.corner + Vector2(0, baseline)) / pixel) * pixel;
            AddGlyphs(figure, VisibleGlyphs(line, size.x - _padding.Total().x), pen, block.fontSize, edge, colorOf);
        }
    };

    const Color own = GetColor();
    if (_outline > 0) {
        const float fieldPixels = _outline / block.fontSize * Font::FIELD_PIXELS_PER_EM;
        // A wider outline lowers the edge, so more of the field around the glyph is drawn. The
        // letters are added afterwards and lie on top.
        const float edge = std::max(GLYPH_EDGE - fieldPixels / (2 * Font::FIELD_SPREAD), FAINTEST_EDGE);
        addLines(edge, [&](const auto&) { return _outlineColor; });
    }
    // Opaque, since FigureTint carries the alpha; a fade would otherwise count twice and need a
    // new figure.
    addLines(GLYPH_EDGE, [&](const auto& glyph) { return glyph.color.value_or(own.WithAlpha(1)); });
}

} // namespace Orvane::Engine
