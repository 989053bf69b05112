#pragma once

#include "engine/physics/geometry/Convex.h"

/// The 2D world is the slice z = 0 through ordinary pieces, so one set of tests serves both worlds.
namespace Orvane::Engine::Flat {

inline Vector3 Of(Vector2 point) {
    return {point, 0};
}

inline Ray Of(const Ray& ray) {
    return {Of(ray.origin), Of(ray.direction)};
}

/// The turn about Z, in degrees.
inline float AngleOf(Quaternion rotation) {
    const Vector3 right = rotation * Math::RIGHT;
    return std::atan2(right.y, right.x) * Math::RAD_TO_DEG;
}

inline Quaternion Rotation(float degrees) {
    return Math::AngleAxis(degrees, Math::FORWARD);
}

inline OrientedBox Rectangle(Vector2 center, Vector2 halfExtents, float degrees) {
    return {Of(center), {halfExtents, 1}, Rotation(degrees)};
}

} // namespace Orvane::Engine::Flat
