#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

class Sprite;

/// A grid of sprites in its object's XY plane, drawn as rows of letters. Cell (0, 0) is the bottom left one and has
/// its lowest corner at the object's origin.
class TileMap : public Drawable {
public:
    /// What a letter stands for.
    struct Tile {
        Sprite* sprite = nullptr;
        Color color = Color::WHITE;
        /// Whether a tile-map collider fills the cell.
        bool solid = false;

        static void Describe(TypeBuilder<Tile>& type);
    };

    /// By one ASCII character. A character that is not listed leaves its cell empty.
    OrderedMap<std::string, Tile> tiles;
    /// The top row first.
    std::vector<std::string> rows;
    Vector2 cellSize{1};
    Color color = Color::WHITE;

    TileMap() : Drawable(Kind::TileMap) {}

    static void Describe(TypeBuilder<TileMap>& type);

    /// Columns and rows.
    Vector2Int GridSize() const;
    /// Null for an empty cell and outside the grid.
    const Tile* TileAt(Vector2Int cell) const;
    /// In the object's space.
    Rect CellRect(Vector2Int cell) const;
    Bounds WorldBounds() const override;
};

} // namespace Orvane::Engine
