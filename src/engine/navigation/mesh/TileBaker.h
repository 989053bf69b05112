#pragma once

#include <vector>

#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/geometry/Convex.h"

namespace Orvane::Engine {

/// What stands on and round one tile of the navigation mesh.
struct TileGeometry {
    std::vector<Convex> scenery;
    /// Volumes that cannot be walked in, or on.
    std::vector<Convex> carved;
};

/// Turns geometry into square tiles of a navigation mesh, with Recast.
class TileBaker {
public:
    /// Memory of Detour's, which the mesh that is given the tile frees.
    struct Tile {
        unsigned char* data = nullptr;
        int size = 0;
    };

    explicit TileBaker(const NavigationSettings& settings);

    float TileSize() const;
    /// How far beyond a tile's edge geometry still shapes it.
    float Border() const;
    /// The tile and its border, at every height.
    Bounds RegionOf(Vector2Int tile) const;

    /// Without data when there is nowhere to stand.
    Tile Bake(Vector2Int tile, const TileGeometry& geometry) const;

private:
    NavigationSettings _settings;
    int _radiusCells;
    int _borderCells;
};

} // namespace Orvane::Engine
