#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

/// A ribbon through points that always faces the camera.
class LineView : public Drawable {
public:
    std::vector<Vector3> points;
    /// Otherwise the points are in the object's space.
    bool inWorldSpace = false;
    /// Joins the last point to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// From the first point, at 0, to the last, at 1.
    Gradient color;
    bool additive = false;

    LineView() : Drawable(Kind::Line) {}

    static void Describe(TypeBuilder<LineView>& type);

    Vector3 WorldPoint(size_t index) const;
    Bounds WorldBounds() const override;
};

} // namespace Orvane::Engine
