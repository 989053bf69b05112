/*
 * Converts a sprite's pixel rectangle into texture coordinates and world units, with Area deciding
 * which pixels count.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/Texture.h"

namespace Orvane::Engine {

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Field("texture", &Sprite::texture);
    type.Field("rect", &Sprite::rect);
    type.Field("border", &Sprite::border);
    type.Field("pivot", &Sprite::pivot);
    type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

Vector2 Sprite::Size() const {
    return Area().Size();
}

// The given point counts upwards but pixel rows count downwards, so y is flipped first. In a
// 200x100 texture with rect (50, 0, 100, 50), point (0, 0) becomes pixel (50, 50) and so (0.25,
// 0.5).
Vector2 Sprite::UvAt(Vector2 point) const {
    const Vector2 fromTop(point.x, 1 - point.y);
    if (!texture || texture->Width() == 0)
        return fromTop;
    const Rect area = Area();
    return (area.Min() + area.Size() * fromTop) / Vector2(texture->Width(), texture->Height());
}

// The pivot lands on the origin: 200x100 pixels at 100 per unit with a centred pivot span (-1,
// -0.5) to (1, 0.5). A scale of 0 or less gives an empty rectangle.
Rect Sprite::LocalRect() const {
    const Vector2 size = pixelsPerUnit > 0 ? Size() / pixelsPerUnit : Vector2();
    return Rect::FromMinMax(-pivot * size, (1.0f - pivot) * size);
}

Rect Sprite::Area() const {
    if (!texture || (rect.width > 0 && rect.height > 0))
        return rect;
    return {0, 0, float(texture->Width()), float(texture->Height())};
}

} // namespace Orvane::Engine
