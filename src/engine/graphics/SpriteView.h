#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

class Sprite;

/// Shows a sprite in its object's XY plane, from both sides.
class SpriteView : public Drawable {
public:
    Sprite* sprite = nullptr;
    Color color = Color::WHITE;
    /// These mirror it about its pivot.
    bool flipX = false;
    bool flipY = false;

    SpriteView() : Drawable(Kind::Sprite) {}

    static void Describe(TypeBuilder<SpriteView>& type);

    Bounds WorldBounds() const override;
    /// Its object's matrix with the mirroring applied.
    Matrix4 SpriteToWorld() const;
};

} // namespace Orvane::Engine
