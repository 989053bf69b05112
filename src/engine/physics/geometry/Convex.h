#pragma once

#include <array>
#include <optional>
#include <variant>

#include "engine/base/Geometry.h"

namespace Orvane::Engine {

/// The points within `radius` of a line segment. With equal ends it is a sphere.
struct Capsule {
    Vector3 start;
    Vector3 end;
    float radius = 0;

    static Capsule Sphere(Vector3 center, float radius) { return {center, center, radius}; }
    /// `length` is from tip to tip.
    static Capsule Along(Vector3 center, Vector3 direction, float length, float radius) {
        const Vector3 toEnd = direction * std::max(std::abs(length) / 2 - std::abs(radius), 0.0f);
        return {center - toEnd, center + toEnd, std::abs(radius)};
    }

    Capsule Moved(Vector3 offset) const { return {start + offset, end + offset, radius}; }
    Capsule Grown(float margin) const { return {start, end, radius + margin}; }
};

/// A box that may be turned.
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation;

    /// Bits 0, 1 and 2 of an index choose the positive side of X, Y and Z.
    std::array<Vector3, 8> Corners() const;
};

/// One face of a surface. It is solid from both sides.
struct Triangle {
    Vector3 a;
    Vector3 b;
    Vector3 c;
};

/// One piece of a 3D collider, in world space. A box, sphere or capsule is a single piece; a mesh has one a triangle.
using Convex = std::variant<Capsule, OrientedBox, Triangle>;

/// Where something comes nearest to a piece, or first touches it.
struct Approach {
    /// The gap between the two, negative when they overlap; for a ray or a sweep, the way travelled.
    float distance = 0;
    /// On the piece's surface.
    Vector3 point;
    /// Away from the piece.
    Vector3 normal;
};

/// Tests against single pieces. Those of rays and capsules are worked out in closed form: Bullet's iterative ones
/// are off by centimetres against a box the size of a map, which makes a walking character snag and jitter.
namespace ConvexTests {

Bounds BoundsOf(const Convex& piece);
Approach Measure(const Capsule& capsule, const Convex& piece);
/// The point itself when it is inside.
Vector3 ClosestPoint(Vector3 point, const Convex& piece);
bool Overlap(const Convex& first, const Convex& second);

/// A ray that starts inside a piece does not hit it.
std::optional<Approach> Raycast(const Ray& ray, float maxDistance, const Convex& piece);
/// A capsule that already touches the piece hits it at once, unless it is moving away.
std::optional<Approach> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance, const Convex& piece);
/// Expects the box to start clear of the piece.
std::optional<Approach> Sweep(const OrientedBox& box, Vector3 direction, float maxDistance, const Convex& piece);

} // namespace ConvexTests
} // namespace Orvane::Engine
