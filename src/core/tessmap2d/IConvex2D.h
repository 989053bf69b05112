#pragma once

#include <functional>

#include "engine/base/Math.h"

/// A small spatial index: convex shapes, and uniform grids that file units under the cells which their shapes cover.
/// "Top left" is the corner with the smallest x and y.
namespace Orvane::Tessmap2D {

using Engine::Vector2;

/// A column and a row, counted from the grid's top left.
using CellAddress = Engine::Vector2Int;
/// Receives one cell after another, and returns false to end the walk.
using CellVisitor = std::function<bool(CellAddress)>;

/// Where a grid lies and how it is divided.
class IGridDimensions2D {
public:
    virtual ~IGridDimensions2D() = default;

    virtual Vector2 TopLeft() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual Vector2 CellSize() const = 0;
    virtual int32_t Columns() const = 0;
    virtual int32_t Rows() const = 0;
};

/// The stretch of an axis that a shape covers.
struct Interval {
    float min = 0;
    float max = 0;
};

/// What a grid needs to know of a shape.
class IConvex2D {
public:
    virtual ~IConvex2D() = default;

    /// 0 for a point in or on the shape.
    virtual float DistanceSquared(Vector2 position) const = 0;
    /// Visits every cell of the grid that the shape may touch, and perhaps more.
    virtual void Supercover(const IGridDimensions2D& grid, const CellVisitor& visit) const = 0;
    /// True only for a certain miss. Touching is contact.
    virtual bool NoContactCertainty(const IConvex2D& shape) const = 0;
    /// The normal is used as it is, without normalising.
    virtual Interval Project(Vector2 normal) const = 0;
};

namespace Utility {

inline float DistanceSquared(Vector2 a, Vector2 b) {
    return Engine::Math::SqrLength(a - b);
}

/// Positive when the two are apart.
inline float IntervalDistance(Interval a, Interval b) {
    return a.min < b.min ? b.min - a.max : a.min - b.max;
}

} // namespace Utility
} // namespace Orvane::Tessmap2D
