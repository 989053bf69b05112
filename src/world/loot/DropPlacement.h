#pragma once

#include "core/Vocabulary.h"

/// Where loot comes to lie.
namespace Orvane::DropPlacement {

/// In 3D loot starts this far above whoever drops it, so that it finds the ground on a slope.
inline constexpr float GROUND_DETECTION_Y_OFFSETS = 3;

/// A random place within the game's `dropDistance`.
Vector3 Scatter(Vector3 origin);
/// The nearest ground above or below. The position itself where there is none, and in 2D.
Vector3 Ground(Vector3 position);

} // namespace Orvane::DropPlacement
