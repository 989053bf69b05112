/*
 * Answers path questions by passing them to the one NavigationSystem, whose Mesh() takes in
 * pending changes of scenery and obstacles before each query. Both ends of a path are snapped to
 * the mesh first, and the route is sought between the snapped places.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationSystem.h"

namespace Orvane::Engine::Navigation {

std::optional<Vector3> FindNearest(Vector3 position, float radius) {
    const std::optional<TiledNavMesh::Place> place = NavigationSystem::Get().Mesh().FindNearest(position, radius);
    return place ? std::optional(place->position) : std::nullopt;
}

std::optional<Path> FindPath(Vector3 from, Vector3 to) {
    TiledNavMesh& mesh = NavigationSystem::Get().Mesh();
    const std::optional<TiledNavMesh::Place> start = mesh.FindNearest(from, NavigationSystem::SNAP_RADIUS);
    const std::optional<TiledNavMesh::Place> goal = mesh.FindNearest(to, NavigationSystem::SNAP_RADIUS);
    const std::optional<TiledNavMesh::Route> route = start && goal ? mesh.FindRoute(*start, *goal) : std::nullopt;
    if (!route)
        return std::nullopt;
    // The path begins at the snapped start, not at `from`.
    return Path{mesh.CornersOf(*start, *route), route->reachesGoal};
}

const NavigationSettings& Settings() {
    return NavigationSystem::Get().Settings();
}

void Configure(const NavigationSettings& settings) {
    NavigationSystem::Get().Configure(settings);
}

} // namespace Orvane::Engine::Navigation
