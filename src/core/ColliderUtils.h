#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Collider;
}

/// The helpers for colliders, of either dimension.
namespace Orvane::GenericUtils {

/// The box that a collider fills, whichever way its object is turned.
struct ActualSizeBounds {
    Vector3 size;
    /// In world space. Bits 0, 1 and 2 of the index choose the upper end of x, y and z.
    std::array<Vector3, 8> points;
};

ActualSizeBounds GetActualSizeBoundsPoints(const Engine::Collider& collider);

/// Whether `dest` reaches into the box of `source`, scaled about its middle. Building placement shrinks the box, so
/// that pieces which merely touch do not count.
bool ColliderIntersect(const Engine::Collider& source, const Engine::Collider& dest, float sourceSizeRate = 1);

} // namespace Orvane::GenericUtils
