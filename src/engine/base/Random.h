#pragma once

#include "engine/base/Math.h"

/// The process's unshared random source. Nothing that peers must agree on may draw from it.
namespace Orvane::Engine::Random {

/// Makes the draws that follow repeatable.
void Seed(uint64_t seed);

/// In 0..1, both included.
float Value();
/// Includes both ends. The bounds may be equal or reversed.
float Range(float min, float max);
/// Excludes `max`. Equal bounds give `min`; reversed ones do not fail.
int32_t Range(int32_t min, int32_t max);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();

} // namespace Orvane::Engine::Random
