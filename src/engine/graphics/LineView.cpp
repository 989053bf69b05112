/*
 * Registers a line's fields and works out its box in world space, with WorldPoint settling which
 * space the points are in.
 */
#include "engine/graphics/LineView.h"

namespace Orvane::Engine {

void LineView::Describe(TypeBuilder<LineView>& type) {
    type.Base<Drawable>();
    type.Field("points", &LineView::points);
    type.Field("inWorldSpace", &LineView::inWorldSpace);
    type.Field("loop", &LineView::loop);
    type.Field("startWidth", &LineView::startWidth);
    type.Field("endWidth", &LineView::endWidth);
    type.Field("color", &LineView::color);
    type.Field("additive", &LineView::additive);
}

Vector3 LineView::WorldPoint(size_t index) const {
    return inWorldSpace ? points[index] : Owner().PointToWorld(points[index]);
}

Bounds LineView::WorldBounds() const {
    // Starts at a real point, because a box begun at the origin would stretch back to it.
    Bounds bounds{points.empty() ? Owner().Position() : WorldPoint(0), {}};
    for (size_t i = 1; i < points.size(); ++i)
        bounds.Encapsulate(WorldPoint(i));
    // The ribbon turns with the camera, so its width may lie along any axis.
    bounds.size += std::max(startWidth, endWidth);
    return bounds;
}

} // namespace Orvane::Engine
