/*
 * Splits the room into equal cells and fills them with the children row by row. Measuring the
 * height and placing both go through Divide, so at the same width they agree on columns, cell size
 * and rows. Spacing lies only between cells, so the sums count one gap too many and take it off
 * again.
 */
#include "engine/widgets/layout/Grid.h"

namespace Orvane::Engine {

void Grid::Describe(TypeBuilder<Grid>& type) {
    type.Base<Layout>();
    type.Field("cellSize", &Grid::_cellSize);
    type.Field("spacing", &Grid::_spacing);
    type.Field("columns", &Grid::_columns);
}

float Grid::PreferredCellWidth(const Children& children) const {
    if (_cellSize.x > 0)
        return _cellSize.x;
    float widest = 0;
    for (UiRect* child : children)
        widest = std::max(widest, child->PreferredWidth());
    return widest;
}

Grid::Cells Grid::Divide(const Children& children, float width) const {
    constexpr float ROUNDING_ALLOWANCE = 0.01f;
    Cells cells{_columns, {PreferredCellWidth(children), _cellSize.y}};
    if (_columns <= 0) {
        // At least 1, so that cells without width or spacing do not lead to a division by zero.
        const float pitch = std::max(cells.size.x + _spacing.x, 1.0f);
        // The allowance keeps rounding from losing a column that just fits: three cells of 100
        // with gaps of 10 measure 320, and 330.01 / 110 still gives 3.
        cells.columns = std::max(1, Math::FloorToInt((width + _spacing.x + ROUNDING_ALLOWANCE) / pitch));
    } else if (_cellSize.x <= 0) {
        cells.size.x = (width + _spacing.x) / static_cast<float>(_columns) - _spacing.x;
    }
    if (_cellSize.y <= 0) {
        for (UiRect* child : children)
            cells.size.y = std::max(cells.size.y, child->PreferredHeight(cells.size.x));
    }
    // Rounds up: 7 children in 3 columns make 6 / 3 + 1 = 3 rows.
    const int rows = (Count(children) - 1) / cells.columns + 1;
    cells.extent = Vector2(cells.columns, rows) * (cells.size + _spacing) - _spacing;
    return cells;
}

float Grid::MeasureWidth(const Children& children) const {
    const int columns = _columns > 0 ? _columns : Count(children);
    return static_cast<float>(columns) * (PreferredCellWidth(children) + _spacing.x) - _spacing.x;
}

float Grid::MeasureHeight(const Children& children, float width) const {
    return Divide(children, width).extent.y;
}

void Grid::Place(const Children& children, const Rect& room) const {
    const Cells cells = Divide(children, room.width);
    const Vector2 bottomLeft = room.Min() + (room.Size() - cells.extent) * AlignmentPoint(ChildAlignment());
    // With y pointing up, the top row starts one cell height below the top of the extent, and
    // later rows step down from it.
    const Vector2 first = bottomLeft + Vector2(0, cells.extent.y - cells.size.y);
    for (int i = 0; i < Count(children); ++i) {
        const Vector2 corner = first + Vector2(i % cells.columns, -(i / cells.columns)) * (cells.size + _spacing);
        children[i]->PlaceIn({corner.x, corner.y, cells.size.x, cells.size.y});
    }
}

} // namespace Orvane::Engine
