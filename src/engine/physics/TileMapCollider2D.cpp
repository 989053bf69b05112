/*
 * Turns the solid cells of a tile map into merged rectangles and answers queries from them.
 * MakeHull rebuilds the rectangles and their bounds, which share an index, and returns one
 * rectangle round the whole grid. AppendPieces and CastRay read those lists, so they see the map
 * as it was when the hull was last made.
 */
#include "engine/physics/TileMapCollider2D.h"

#include "engine/graphics/TileMap.h"

namespace Orvane::Engine {
namespace {

/// The solid cells of a map that no rectangle covers yet.
class UncoveredCells {
public:
    explicit UncoveredCells(const TileMap& map) : _size(map.GridSize()) {
        for (int y = 0; y < _size.y; ++y) {
            for (int x = 0; x < _size.x; ++x) {
                const TileMap::Tile* tile = map.TileAt({x, y});
                _cells.push_back(tile && tile->solid);
            }
        }
    }

    bool HasRun(int firstX, int lastX, int y) const {
        // The bounds are tested first, so a run past the right or top edge counts as not solid and
        // no cell outside the grid is read.
        return lastX < _size.x && y < _size.y &&
               std::all_of(_cells.begin() + Index(firstX, y), _cells.begin() + Index(lastX, y) + 1, std::identity());
    }

    /// Covers the widest and then tallest rectangle that starts at a cell, and returns its last cell.
    Vector2Int CoverFrom(Vector2Int first) {
        // The first cell must be solid and uncovered. With cells 0 and 1 solid in row 0, and 0 to
        // 2 in row 1, starting at (0, 0) gives the last cell (1, 1); cell (2, 1) is left for a
        // later rectangle.
        Vector2Int last = first;
        while (HasRun(last.x + 1, last.x + 1, first.y))
            ++last.x;
        while (HasRun(first.x, last.x, last.y + 1))
            ++last.y;
        for (int y = first.y; y <= last.y; ++y)
            std::fill_n(_cells.begin() + Index(first.x, y), last.x - first.x + 1, false);
        return last;
    }

private:
    int Index(int x, int y) const { return y * _size.x + x; }

    Vector2Int _size;
    std::vector<bool> _cells;
};

} // namespace

Convex TileMapCollider2D::MakeHull() const {
    _blocks.clear();
    _blockBounds.clear();
    const TileMap* map = GetComponent<TileMap>();
    // Without a map the lists stay empty and the hull has no size.
    if (!map)
        return PlaceRectangle({}, {});

    const Vector2Int size = map->GridSize();
    UncoveredCells cells(*map);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (!cells.HasRun(x, x, y))
                continue;
            const Rect block =
                Rect::FromMinMax(map->CellRect({x, y}).Min(), map->CellRect(cells.CoverFrom({x, y})).Max());
            _blocks.push_back(PlaceRectangle(block.Center(), block.Size()));
            _blockBounds.push_back(ConvexTests::BoundsOf(_blocks.back()));
        }
    }
    // A grid of 6 by 4 cells of size 0.5 gives an extent of (3, 2) about (1.5, 1).
    const Vector2 extent = Vector2(size) * map->cellSize;
    return PlaceRectangle(extent / 2.0f, extent);
}

void TileMapCollider2D::AppendPieces(const Bounds& region, std::vector<Convex>& pieces) const {
    for (int index = 0; index < Count(_blocks); ++index) {
        if (_blockBounds[index].Intersects(region))
            pieces.emplace_back(_blocks[index]);
    }
}

std::optional<Approach> TileMapCollider2D::CastRay(const Ray& ray, float maxDistance) const {
    std::optional<Approach> nearest;
    for (const OrientedBox& block : _blocks) {
        // Each hit shortens the ray for the blocks after it, so a later hit cannot be farther
        // away.
        if (const auto hit = ConvexTests::Raycast(ray, nearest ? nearest->distance : maxDistance, block))
            nearest = hit;
    }
    return nearest;
}

} // namespace Orvane::Engine
