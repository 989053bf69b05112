#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/navigation/NavigationSettings.h"

/// Questions to the navigation mesh. It needs no preparing: it is baked, a tile at a time as it is asked for, from the
/// colliders that are scenery (Collider::IsScenery), and it follows their coming and going.
namespace Orvane::Engine::Navigation {

/// A way over the mesh.
struct Path {
    /// From the start to the end, both included.
    std::vector<Vector3> corners;
    /// False when the goal cannot be reached, and the path ends as near to it as it can.
    bool isComplete = false;
};

/// The point of the mesh that is nearest to a position, within a radius.
std::optional<Vector3> FindNearest(Vector3 position, float radius);
/// Nothing when either end is more than a few metres from the mesh.
std::optional<Path> FindPath(Vector3 from, Vector3 to);

const NavigationSettings& Settings();
/// Discards whatever is baked. Throws std::invalid_argument for settings that no mesh can be baked with.
void Configure(const NavigationSettings& settings);

} // namespace Orvane::Engine::Navigation
