/*
 * Maps between grid cells, letters and space. Rows are stored from the top down while cells count
 * from the bottom up, and TileAt is where the two orders meet.
 */
#include "engine/graphics/TileMap.h"

#include "engine/graphics/Sprite.h"

namespace Orvane::Engine {

void TileMap::Tile::Describe(TypeBuilder<Tile>& type) {
    type.Field("sprite", &Tile::sprite);
    type.Field("color", &Tile::color);
    type.Field("solid", &Tile::solid);
    type.Shorthand("sprite");
}

void TileMap::Describe(TypeBuilder<TileMap>& type) {
    type.Base<Drawable>();
    type.Field("tiles", &TileMap::tiles);
    type.Field("rows", &TileMap::rows);
    type.Field("cellSize", &TileMap::cellSize);
    type.Field("color", &TileMap::color);
}

// The longest row sets the width; shorter rows count as empty on their right, where TileAt returns
// null.
Vector2Int TileMap::GridSize() const {
    int columns = 0;
    for (const std::string& row : rows)
        columns = std::max(columns, Count(row));
    return {columns, Count(rows)};
}

const TileMap::Tile* TileMap::TileAt(Vector2Int cell) const {
    if (!HasIndex(rows, cell.y))
        return nullptr;
    // With 3 rows, cell y 0 reads rows[2] and y 2 reads rows[0]. The check above keeps this
    // subtraction in range.
    const std::string& row = rows[rows.size() - 1 - cell.y];
    return HasIndex(row, cell.x) ? Find(tiles, std::string(1, row[cell.x])) : nullptr;
}

// Neighbouring cells share an edge: with a cell size of 1, cell (2, 1) spans (2, 1) to (3, 2).
Rect TileMap::CellRect(Vector2Int cell) const {
    return Rect::FromMinMax(Vector2(cell) * cellSize, Vector2(cell + 1) * cellSize);
}

Bounds TileMap::WorldBounds() const {
    return Bounds::FromMinMax({}, {Vector2(GridSize()) * cellSize, 0}).Transformed(Owner().LocalToWorld());
}

} // namespace Orvane::Engine
