#pragma once

#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/DetourProximityGrid.h>

#include "engine/navigation/mesh/TiledNavMesh.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

class NavObstacle;
class NavWalker;

/// Keeps the navigation mesh true to the world, and moves the agents once a frame.
class NavigationSystem : public System {
public:
    /// How far from the mesh a position may be and still stand for a place on it.
    static constexpr float SNAP_RADIUS = 5;

    NavigationSystem();

    static NavigationSystem& Get() { return World::GetSystem<NavigationSystem>(); }

    const NavigationSettings& Settings() const { return _settings; }
    void Configure(const NavigationSettings& settings);
    /// Without whatever the world's changes have outdated.
    TiledNavMesh& Mesh();

    void Add(NavWalker& walker) { _walkers.insert(&walker); }
    void Remove(NavWalker& walker) { _walkers.unordered_erase(&walker); }
    void NoteChanged(NavObstacle& obstacle) { _changedObstacles.insert(&obstacle); }
    void Remove(NavObstacle& obstacle);

    void Run(FramePhase phase) override;

private:
    TileGeometry GeometryIn(const Bounds& region) const;
    void Invalidate(const Bounds& region) { _mesh->Invalidate(region); }
    void Recarve(NavObstacle& obstacle);
    /// Makes the grid of walkers ready and empty, and returns how many of the first walkers it takes.
    uint32_t ClearGrid();
    /// The velocity nearest to the walker's wish that runs into none of its neighbours; nothing without neighbours.
    std::optional<Vector3> Avoid(const NavWalker& walker);

    NavigationSettings _settings;
    std::unique_ptr<TiledNavMesh> _mesh;
    OrderedSet<NavWalker*> _walkers;
    /// The volumes as they are cut out of the mesh.
    OrderedMap<NavObstacle*, Convex> _obstacles;
    OrderedSet<NavObstacle*> _changedObstacles;

    /// Holds indices of `_walkers`.
    std::unique_ptr<dtProximityGrid> _grid;
    int _gridCapacity = 0;
    dtObstacleAvoidanceQuery _avoidance;
};

} // namespace Orvane::Engine
