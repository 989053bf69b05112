#pragma once

#include "engine/widgets/graphics/Graphic.h"
#include "engine/widgets/text/ShapedText.h"

namespace Orvane::Engine {

/// Text, sharp at any scale. It understands the colour tags of ParseMarkup unless `markup` is off.
class Label : public Graphic, public IRectContent {
public:
    /// What becomes of a line that is too wide.
    enum class Overflow { Wrap, Spill, Ellipsis, Shrink };

    Label() : Graphic(false) {}

    static void Describe(TypeBuilder<Label>& type);

    const std::string& GetText() const { return _text; }
    /// Costs a comparison when the text is the same.
    void SetText(std::string_view text) { Reshape(_text, text); }
    void SetMarkup(bool markup) { Reshape(_markup, markup); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Reshape(_fontSize, size); }
    void SetOverflow(Overflow overflow) { Reshape(_overflow, overflow); }
    void SetAlignment(Alignment alignment) { Change(_alignment, alignment); }
    void SetOutline(float width, Color color);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    /// Its colour is in the figure, since tags and the outline have their own.
    Color FigureTint() const override { return Color::WHITE.WithAlpha(GetColor().a); }
    bool StaysInside() const override { return _overflow != Overflow::Spill && !_isEdited; }

    // For editing a text without markup. Positions are bytes; points are from the rectangle's bottom left.
    /// Its input field scrolls it, so it may be seen well outside its own rectangle.
    void MarkEdited() { _isEdited = true; }
    size_t PositionAt(Vector2 point);
    /// A line high and of no width.
    Rect CaretAt(size_t position);
    /// One rectangle for each line of the range.
    std::vector<Rect> RangeRects(size_t begin, size_t end);

protected:
    void Build(Figure& figure, Vector2 size, float pixel) override;

private:
    struct PlacedLine : ShapedText::Line {
        /// The bottom left of the line's box.
        Vector2 corner;
    };

    /// The text as it falls in a rectangle.
    struct Block {
        float fontSize = 0;
        float lineHeight = 0;
        std::vector<PlacedLine> lines;
    };

    template <class Setting, class Value>
    void Reshape(Setting& setting, const Value& value) {
        if (setting == value)
            return;
        setting = value;
        _shaped.reset();
        InvalidateFigure();
        InvalidateLayout();
    }

    const ShapedText& Shaped();
    float NaturalWidth();
    std::vector<ShapedText::Line> LinesAt(float width);
    Block Typeset(Vector2 size);
    std::vector<ShapedText::Glyph> VisibleGlyphs(const PlacedLine& line, float room);
    size_t ByteOfGlyph(size_t glyph);
    float PenAt(const Block& block, const PlacedLine& line, size_t position);

    std::string _text;
    std::string _font;
    float _fontSize = 15;
    float _lineSpacing = 1.3f;
    Alignment _alignment = Alignment::Left;
    Overflow _overflow = Overflow::Wrap;
    Insets _padding;
    float _outline = 0;
    Color _outlineColor = Color::BLACK;
    bool _markup = true;

    std::optional<ShapedText> _shaped;
    bool _isEdited = false;
};

} // namespace Orvane::Engine
