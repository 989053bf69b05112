/*
 * Keeps a drawable's triangles and rebuilds them in FigureFor only when the size, the pixel, the
 * glyph sheet or a setting has changed, or when their texture is gone.
 */
#include "engine/widgets/graphics/Graphic.h"

#include "engine/widgets/drawing/GlyphSheet.h"

namespace Orvane::Engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<Widget>();
    type.Field("color", &Graphic::_color);
    type.Field("pointerTarget", &Graphic::_isPointerTarget);
    type.Operation("SetColor", &Graphic::SetColor);
}

void Graphic::SetColor(Color color) {
    // Fading is common, and needs no new figure.
    if (std::exchange(_color.a, color.a) != color.a)
        InvalidateDrawing();
    // The new alpha is already stored, so a change of alpha alone compares equal here and keeps
    // the figure.
    Change(_color, color);
}

void Graphic::SetPointerTarget(bool isPointerTarget) {
    if (std::exchange(_isPointerTarget, isPointerTarget) != isPointerTarget)
        InvalidateDrawing();
}

const Figure& Graphic::FigureFor(Vector2 size, float pixel) {
    const std::tuple wanted(size, pixel, GlyphSheet::Shared().Restarts());
    // A reference that is false yet unlike an empty one had a texture that no longer exists.
    const bool lostItsTexture = !_figure.texture && _figure.texture != Ref<const Texture>();
    if (std::exchange(_builtFor, wanted) != wanted || lostItsTexture) {
        _figure.Clear();
        Build(_figure, size, pixel);
    }
    return _figure;
}

void Graphic::InvalidateFigure() {
    _builtFor.reset();
    InvalidateDrawing();
}

} // namespace Orvane::Engine
