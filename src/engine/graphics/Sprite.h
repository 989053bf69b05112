#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

class Texture;

/// A rectangle of a texture, as the UI and 2D views show it.
class Sprite : public Asset {
public:
    Texture* texture = nullptr;
    /// In pixels from the texture's top left. An empty one means the whole texture.
    Rect rect;
    /// The margins that keep their size when it is stretched: left, bottom, right and top, in pixels.
    Vector4 border;
    /// The point that stands at the object's position, from (0, 0) at the bottom left to (1, 1).
    Vector2 pivot{0.5f};
    float pixelsPerUnit = 100;

    static void Describe(TypeBuilder<Sprite>& type);

    /// In pixels.
    Vector2 Size() const;
    /// The texture coordinates of a point given from (0, 0) at the sprite's bottom left to (1, 1).
    Vector2 UvAt(Vector2 point) const;
    /// What it covers in the world, around its pivot.
    Rect LocalRect() const;

private:
    Rect Area() const;
};

} // namespace Orvane::Engine
