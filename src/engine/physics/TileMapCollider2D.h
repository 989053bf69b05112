#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

class TileMap;

/// Fills the solid cells of the TileMap on its object.
class TileMapCollider2D : public Collider2D {
public:
    /// Call it after changing the map's cells.
    void OnTilesChanged() { OnShapeChanged(); }

protected:
    Convex MakeHull() const override;
    void AppendPieces(const Bounds& region, std::vector<Convex>& pieces) const override;
    std::optional<Approach> CastRay(const Ray& ray, float maxDistance) const override;

private:
    /// The solid cells, merged into as few rectangles as one pass finds: a long wall has no seams to catch on.
    mutable std::vector<OrientedBox> _blocks;
    mutable std::vector<Bounds> _blockBounds;
};

} // namespace Orvane::Engine
