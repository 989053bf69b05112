/*
 * Checks the measures of a grid and derives from them how many columns and rows it has.
 */
#include "core/tessmap2d/GridLayout.h"

#include <cmath>
#include <stdexcept>

namespace Orvane::Tessmap2D {

GridLayout::GridLayout(Vector2 topLeft, float width, float height, Vector2 cellSize)
    : _topLeft(topLeft), _size(width, height), _cellSize(cellSize) {
    // Negated, so that a NaN, which fails every comparison, throws as well.
    if (!(width > 0 && height > 0))
        throw std::invalid_argument("Width and height must be greater than zero");
    if (!(cellSize.x > 0 && cellSize.y > 0))
        throw std::invalid_argument("Cell width and height must be greater than zero");
    if (!Engine::Math::IsFinite(_size))
        throw std::invalid_argument("Width and height must can't be infinite");
    if (!Engine::Math::IsFinite(cellSize))
        throw std::invalid_argument("Cell size can't be infinte");
    // Rounded up, so a remainder gets a cell of its own: width 10 with cells of 4 gives 3 columns,
    // the last reaching past the rectangle.
    _counts = {Engine::Math::CeilToInt(width / cellSize.x), Engine::Math::CeilToInt(height / cellSize.y)};
}

} // namespace Orvane::Tessmap2D
