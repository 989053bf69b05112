/*
 * Works out which grid cells a shape may touch and whether two shapes are certainly apart. Covers
 * first convert positions to cell units, then hand cells to the visitor until it returns false. A
 * miss test tries only the shape's own axes or distance, so GridBase2D asks both shapes before it
 * counts a contact.
 */
#include "core/tessmap2d/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Tessmap2D {
namespace {

namespace Math = Engine::Math;

Vector2 ToCellUnits(const IGridDimensions2D& grid, Vector2 position) {
    return (position - grid.TopLeft()) / grid.CellSize();
}

CellAddress CellAt(const IGridDimensions2D& grid, Vector2 position) {
    const Vector2 units = ToCellUnits(grid, position);
    return {Math::ToInt(units.x), Math::ToInt(units.y)};
}

CellAddress LastCell(const IGridDimensions2D& grid) {
    return {grid.Columns() - 1, grid.Rows() - 1};
}

// Starts from an inverted, infinite interval, so that the first point sets both ends.
Interval ProjectPoints(Vector2 normal, std::initializer_list<Vector2> points) {
    Interval interval{Math::INFINITE, -Math::INFINITE};
    for (const Vector2& point : points) {
        const float along = Math::Dot(normal, point);
        interval = {std::min(interval.min, along), std::max(interval.max, along)};
    }
    return interval;
}

// A gap on one axis proves a miss; intervals that just meet give 0 and count as contact.
bool AreApartAlong(Vector2 axis, const IConvex2D& a, const IConvex2D& b) {
    return Utility::IntervalDistance(a.Project(axis), b.Project(axis)) > 0;
}

/// A segment's way across the cells of one axis.
struct AxisWalk {
    int64_t cell;
    int step = 0;
    int64_t crossings = 0;
    float length;
    /// How far the first border lies, in cells.
    float toBorder = Math::INFINITE;

    // From 2.25 to 0.25 the step is -1, with 2 crossings and the first border 0.25 away. Without
    // movement the step stays 0 and the border infinitely far.
    AxisWalk(float from, float to) : cell(Math::ToInt(from)), length(std::abs(to - from)) {
        if (length == 0)
            return;
        step = to > from ? 1 : -1;
        crossings = (Math::ToInt(to) - cell) * step;
        toBorder = to > from ? std::floor(from) + 1 - from : from - std::floor(from);
    }

    // Stands for toBorder / length, the share of the segment before the first border, with both
    // axes multiplied by both lengths to avoid the division.
    float Lead(const AxisWalk& other) const { return step == 0 ? Math::INFINITE : toBorder * other.length; }
};

} // namespace

float AABB::DistanceSquared(Vector2 position) const {
    return Utility::DistanceSquared(position, glm::max(glm::min(position, bottomRight), topLeft));
}

// Clamping keeps the walk within the grid. With 10 columns, a box over columns 12 to 14 gives
// first 12 and last 9, so nothing is visited.
void AABB::Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const {
    const CellAddress first = glm::max(CellAt(grid, topLeft), CellAddress(0));
    const CellAddress last = glm::min(CellAt(grid, bottomRight), LastCell(grid));
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            if (!visit({x, y}))
                return;
        }
    }
}

bool AABB::NoContactCertainty(const IConvex2D& shape) const {
    return AreApartAlong({0, 1}, shape, *this) || AreApartAlong({1, 0}, shape, *this);
}

Interval AABB::Project(Vector2 normal) const {
    return ProjectPoints(normal, {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}});
}

// Takes the bounding box, so corner cells that the circle misses may be visited too.
void Circle::Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const {
    AABB(center - radius, center + radius).Supercover(grid, visit);
}

bool Circle::NoContactCertainty(const IConvex2D& shape) const {
    return shape.DistanceSquared(center) > radius * radius;
}

// The radius is not scaled by the normal, so the normal must have length 1.
Interval Circle::Project(Vector2 normal) const {
    const float along = Math::Dot(normal, center);
    return {along - radius, along + radius};
}

float Line::DistanceSquared(Vector2 position) const {
    const float lengthSquared = Utility::DistanceSquared(v, w);
    // A segment without length takes t = 0, which measures to v and avoids dividing by zero.
    const float t = lengthSquared > 0 ? Math::Dot(position - v, w - v) / lengthSquared : 0;
    return Utility::DistanceSquared(position, Math::Lerp(v, w, t));
}

// Steps over one border at a time. From (0.25, 0.25) to (2.25, 1.25) in cell units, error starts
// at -0.75 and the cells are (0, 0), (1, 0), (1, 1), (2, 1).
void Line::Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const {
    const Vector2 from = ToCellUnits(grid, v);
    const Vector2 to = ToCellUnits(grid, w);
    AxisWalk x(from.x, to.x);
    AxisWalk y(from.y, to.y);
    // Positive while the next border that the segment meets is one between rows.
    float error = x.Lead(y) - y.Lead(x);
    // The number of steps is fixed beforehand, so rounding in error cannot prolong the walk.
    for (int64_t remaining = 1 + x.crossings + y.crossings; remaining > 0; --remaining) {
        // Cells outside are skipped without ending the walk, as the segment may still enter the
        // grid.
        const bool isInside = x.cell >= 0 && x.cell < grid.Columns() && y.cell >= 0 && y.cell < grid.Rows();
        if (isInside && !visit(CellAddress(x.cell, y.cell)))
            return;
        if (error > 0) {
            y.cell += y.step;
            error -= x.length;
        } else {
            x.cell += x.step;
            error += y.length;
        }
    }
}

// Tests the axis across the segment, normalised because Circle::Project relies on unit length.
bool Line::NoContactCertainty(const IConvex2D& shape) const {
    return AreApartAlong(Math::Normalize(Vector2(v.y - w.y, w.x - v.x)), shape, *this);
}

Interval Line::Project(Vector2 normal) const {
    return ProjectPoints(normal, {v, w});
}

// Names exactly one cell, the nearest border cell for a point outside the grid. GridBase2D's
// handling of points relies on there being just one.
void Point::Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const {
    visit(glm::clamp(CellAt(grid, {x, y}), CellAddress(0), LastCell(grid)));
}

bool Point::NoContactCertainty(const IConvex2D& shape) const {
    return shape.DistanceSquared({x, y}) > 0;
}

Interval Point::Project(Vector2 normal) const {
    return ProjectPoints(normal, {{x, y}});
}

// Replays the stored cells and ignores the grid passed in, so they may lie outside it.
void CachedShape::Supercover(const IGridDimensions2D&, const CellVisitor& visit) const {
    for (const CellAddress& cell : _supercover) {
        if (!visit(cell))
            return;
    }
}

} // namespace Orvane::Tessmap2D
