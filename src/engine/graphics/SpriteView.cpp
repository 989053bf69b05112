/*
 * Works out where a sprite stands in the world; the bounds use the same mirrored matrix that
 * SpriteToWorld returns.
 */
#include "engine/graphics/SpriteView.h"

#include "engine/graphics/Sprite.h"

namespace Orvane::Engine {

void SpriteView::Describe(TypeBuilder<SpriteView>& type) {
    type.Base<Drawable>();
    type.Field("sprite", &SpriteView::sprite);
    type.Field("color", &SpriteView::color);
    type.Field("flipX", &SpriteView::flipX);
    type.Field("flipY", &SpriteView::flipY);
}

Bounds SpriteView::WorldBounds() const {
    const Rect area = sprite ? sprite->LocalRect() : Rect();
    return Bounds{{area.Center(), 0}, {area.Size(), 0}}.Transformed(SpriteToWorld());
}

// Negating an axis column mirrors about the local origin, which is where LocalRect puts the pivot.
// A sprite spanning 0 to 2 in x spans -2 to 0 once flipX is set.
Matrix4 SpriteView::SpriteToWorld() const {
    Matrix4 matrix = Owner().LocalToWorld();
    matrix[0] *= flipX ? -1.0f : 1.0f;
    matrix[1] *= flipY ? -1.0f : 1.0f;
    return matrix;
}

} // namespace Orvane::Engine
