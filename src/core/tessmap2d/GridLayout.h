/*
 * Holds the rectangle and cell size that shapes read through IGridDimensions2D to turn positions
 * into cells. The shorter constructors end in the first one, so its checks hold for them too, and
 * no method changes a layout afterwards.
 */
#pragma once

#include "core/tessmap2d/IConvex2D.h"

namespace Orvane::Tessmap2D {

/// A rectangle divided into equal cells. Sizes that are not positive and finite throw std::invalid_argument.
class GridLayout : public IGridDimensions2D {
public:
    GridLayout(Vector2 topLeft, float width, float height, Vector2 cellSize);
    GridLayout(Vector2 topLeft, float width, float height, float cellSize)
        : GridLayout(topLeft, width, height, Vector2(cellSize)) {}
    // A square around the centre: centre (5, 5) and radius 5 give top left (0, 0) and sides of 10.
    GridLayout(Vector2 center, float radius, float cellSize)
        : GridLayout(center - radius, 2 * radius, 2 * radius, cellSize) {}

    Vector2 TopLeft() const final { return _topLeft; }
    float Width() const final { return _size.x; }
    float Height() const final { return _size.y; }
    Vector2 CellSize() const final { return _cellSize; }
    int32_t Columns() const final { return _counts.x; }
    int32_t Rows() const final { return _counts.y; }
    float Diagonal() const { return Engine::Math::Length(_size); }

private:
    Vector2 _topLeft;
    Vector2 _size;
    Vector2 _cellSize;
    Engine::Vector2Int _counts;
};

} // namespace Orvane::Tessmap2D
