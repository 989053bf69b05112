/*
 * Draws the selection's rectangles and then, on top of them, the caret, if there is one.
 */
#include "engine/widgets/controls/TextCursor.h"

namespace Orvane::Engine {

void TextCursor::Show(std::optional<Rect> caret, const std::vector<Rect>& selection, Color selectionColor) {
    Change(_caret, caret);
    Change(_selection, selection);
    Change(_selectionColor, selectionColor);
}

void TextCursor::Build(Figure& figure, Vector2 size, float pixel) {
    for (const Rect& rect : _selection)
        figure.AddSolidQuad(rect, _selectionColor);
    if (_caret) {
        // The caret is a whole number of pixels wide and at least one, and starts on a pixel's
        // edge, which keeps it sharp. With a pixel of 0.5 units, 1.4 / 0.5 rounds to 3 pixels, or
        // 1.5 units.
        const float width = std::max(std::round(1.4f / pixel), 1.0f) * pixel;
        figure.AddSolidQuad({std::round(_caret->x / pixel) * pixel, _caret->y, width, _caret->height}, Color::WHITE);
    }
}

} // namespace Orvane::Engine
