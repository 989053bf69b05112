/*
 * Convex shapes answer the same four questions through IConvex2D: how far a point is, which grid
 * cells they cover, whether contact with another shape can be ruled out, and where they fall along
 * an axis. A grid's Add calls Supercover and files the unit under each cell passed to the visitor.
 * CachedShape wraps another shape, running that walk in its constructor and forwarding the
 * distance, contact and projection questions to its own copy.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/tessmap2d/IConvex2D.h"

namespace Orvane::Tessmap2D {

/// An axis-aligned box.
struct AABB final : IConvex2D {
    Vector2 topLeft;
    Vector2 bottomRight;

    AABB(Vector2 topLeft, Vector2 bottomRight) : topLeft(topLeft), bottomRight(bottomRight) {}
    // The corner follows by addition, so y grows towards the bottom: (2, 3) with width 4 and
    // height 5 ends at (6, 8). A negative size is not reordered and leaves bottomRight above or
    // left of topLeft.
    AABB(Vector2 topLeft, float width, float height) : AABB(topLeft, topLeft + Vector2(width, height)) {}

    float DistanceSquared(Vector2 position) const override;
    void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const override;
    bool NoContactCertainty(const IConvex2D& shape) const override;
    Interval Project(Vector2 normal) const override;
};

/// A disc.
struct Circle final : IConvex2D {
    Vector2 center;
    float radius;

    Circle(Vector2 center, float radius) : center(center), radius(radius) {}
    Circle(float x, float y, float radius) : Circle({x, y}, radius) {}

    // Measured from the rim, not the center. With radius 2, a point 5 away gives 3 * 3 = 9. A
    // point 1 away has a gap of -1, which must become 0 before squaring, or it would count as 1
    // outside.
    float DistanceSquared(Vector2 position) const override {
        const float gap = Engine::Math::Distance(center, position) - radius;
        return gap > 0 ? gap * gap : 0;
    }
    void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const override;
    bool NoContactCertainty(const IConvex2D& shape) const override;
    Interval Project(Vector2 normal) const override;
};

/// The segment from `v` to `w`.
struct Line final : IConvex2D {
    Vector2 v;
    Vector2 w;

    Line(Vector2 v, Vector2 w) : v(v), w(w) {}
    Line(float vx, float vy, float wx, float wy) : Line({vx, vy}, {wx, wy}) {}

    float DistanceSquared(Vector2 position) const override;
    void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const override;
    /// Tests only across the segment, so a shape beyond its ends is no certain miss.
    bool NoContactCertainty(const IConvex2D& shape) const override;
    Interval Project(Vector2 normal) const override;
};

/// A point. Outside a grid it covers the nearest cell of the border.
struct Point final : IConvex2D {
    float x;
    float y;

    explicit Point(Vector2 position) : x(position.x), y(position.y) {}

    float DistanceSquared(Vector2 position) const override { return Utility::DistanceSquared(position, {x, y}); }
    void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const override;
    bool NoContactCertainty(const IConvex2D& shape) const override;
    Interval Project(Vector2 normal) const override;
};

/// A shape that works out its cover once, and therefore serves only the grid that it was made for.
class CachedShape final : public IConvex2D {
public:
    // Copies the shape as the type deduced at the call, so later changes to the caller's shape
    // reach neither the copy nor the cells.
    template <std::derived_from<IConvex2D> Shape>
    CachedShape(const IGridDimensions2D& grid, const Shape& shape) : _shape(std::make_shared<Shape>(shape)) {
        shape.Supercover(grid, [this](CellAddress cell) {
            _supercover.push_back(cell);
            return true;
        });
    }

    float DistanceSquared(Vector2 position) const override { return _shape->DistanceSquared(position); }
    void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const override;
    bool NoContactCertainty(const IConvex2D& shape) const override { return _shape->NoContactCertainty(shape); }
    Interval Project(Vector2 normal) const override { return _shape->Project(normal); }

private:
    // Copies of a CachedShape share this one, which is const and so cannot change under them.
    std::shared_ptr<const IConvex2D> _shape;
    // Filled only during construction, in the order in which the shape visited its cells.
    std::vector<CellAddress> _supercover;
};

} // namespace Orvane::Tessmap2D
