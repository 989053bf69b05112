#pragma once

#include "engine/widgets/graphics/Graphic.h"

namespace Orvane::Engine {

/// Draws an input field's caret and selection over the label on the same object.
class TextCursor : public Graphic {
public:
    TextCursor() : Graphic(false) {}

    /// Both are measured from the rectangle's bottom left.
    void Show(std::optional<Rect> caret, const std::vector<Rect>& selection, Color selectionColor);
    bool StaysInside() const override { return false; }

protected:
    void Build(Figure& figure, Vector2 size, float pixel) override;

private:
    std::optional<Rect> _caret;
    std::vector<Rect> _selection;
    Color _selectionColor;
};

} // namespace Orvane::Engine
