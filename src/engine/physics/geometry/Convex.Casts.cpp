/*
 * Finds where rays and moving shapes first meet a convex piece, and whether two pieces overlap.
 * Rays against boxes are solved directly, while the other casts step forward by the measured gap
 * in AdvanceToContact. Gaps that involve a capsule come from Measure, and those between boxes and
 * triangles from Bullet's GJK solver. Throughout, an Approach holds a point on the piece that is
 * hit and a normal from there towards the mover.
 */
#include "engine/physics/geometry/Convex.h"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/geometry/BulletMath.h"

namespace Orvane::Engine {
namespace {

/// Moves something along `direction` until it touches a piece. Both are convex, so it can always advance to the plane
/// that separates them, and it has missed for good once it no longer nears that plane.
template <class GapAt>
std::optional<Approach> AdvanceToContact(Vector3 direction, float maxDistance, GapAt gapAt) {
    constexpr int MAX_ADVANCES = 24;
    constexpr float TOUCHING = 1e-4f;
    float travelled = 0;
    for (int advance = 0;; ++advance) {
        const Approach gap = gapAt(travelled);
        // The share of each step that goes straight at the separating plane. It is tested before
        // the distance, so a mover that touches but slides along or moves away is a miss.
        const float closingRate = -Math::Dot(direction, gap.normal);
        if (closingRate <= 1e-5f)
            return std::nullopt;
        // A start in overlap has a gap of 0 or less and so ends here with 0 travelled. After 24
        // advances the current place counts as contact, which bounds the loop on grazing paths.
        if (gap.distance <= TOUCHING || advance == MAX_ADVANCES)
            return Approach{travelled, gap.point, gap.normal};
        // With a gap of 3 and a closing rate of 0.5 it advances by 6. This cannot overshoot,
        // because the piece lies wholly behind the plane.
        travelled += gap.distance / closingRate;
        if (travelled > maxDistance)
            return std::nullopt;
    }
}

std::optional<Approach> RaycastShape(const Ray& ray, float maxDistance, const Capsule& capsule) {
    const Capsule tip = Capsule::Sphere(ray.origin, 0);
    // A ray from inside is a miss; the sweep alone would take the negative gap for a contact.
    if (ConvexTests::Measure(tip, capsule).distance < 0)
        return std::nullopt;
    return ConvexTests::Sweep(tip, ray.direction, maxDistance, capsule);
}

std::optional<Approach> RaycastShape(const Ray& ray, float maxDistance, const OrientedBox& box) {
    const Quaternion toLocal = Math::Inverse(box.rotation);
    const Vector3 origin = toLocal * (ray.origin - box.center);
    const Vector3 direction = toLocal * ray.direction;
    // The ray is inside the box while it is between both planes of every axis: from the latest
    // entry to the earliest exit. For half extents of 1 and a ray from (-3, 0.5, 0) along +X, it
    // enters at 2 and leaves at 4, with the normal (-1, 0, 0).
    float enter = -Math::INFINITE;
    float leave = maxDistance;
    Vector3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = box.halfExtents[axis];
        // A ray parallel to these planes never crosses them, so it either misses outright or this
        // axis sets no limit. It also avoids a division by zero.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half)
                return std::nullopt;
            continue;
        }
        const float side = -Math::Sign(direction[axis]);
        const float toNearFace = (half * side - origin[axis]) / direction[axis];
        leave = std::min(leave, (-half * side - origin[axis]) / direction[axis]);
        if (toNearFace > enter) {
            enter = toNearFace;
            normal = {};
            normal[axis] = side;
        }
    }
    // A negative entry means that the ray starts inside or past the box. Since leave began as
    // maxDistance, a face beyond reach fails here too.
    if (enter < 0 || enter > leave)
        return std::nullopt;
    return Approach{enter, ray.PointAt(enter), box.rotation * normal};
}

std::optional<Approach> RaycastShape(const Ray& ray, float maxDistance, const Triangle& triangle) {
    return ConvexTests::Sweep(Capsule::Sphere(ray.origin, 0), ray.direction, maxDistance, triangle);
}

/// A box or a triangle as its corners, about a nearby origin so that they keep their precision.
class CornerCloud {
public:
    CornerCloud(const Convex& piece, Vector3 origin) {
        int count = 0;
        const auto add = [&](Vector3 corner) { _corners[count++] = ToBullet(corner - origin); };
        if (const auto* box = std::get_if<OrientedBox>(&piece)) {
            std::ranges::for_each(box->Corners(), add);
        } else {
            // A capsule must not get here, as std::get would throw.
            const auto& [a, b, c] = std::get<Triangle>(piece);
            std::ranges::for_each(std::array{a, b, c}, add);
        }
        _shape.setMargin(0);
        // The shape keeps a pointer to the corners instead of copying them, so they must stay in
        // place as long as it is used.
        _shape.setPoints(_corners.data(), count, false);
    }

    const btConvexShape* Shape() const { return &_shape; }

private:
    std::array<btVector3, 8> _corners;
    btConvexPointCloudShape _shape;
};

/// The gap between two pieces with corners; nothing when they overlap.
std::optional<Approach> MeasureCornered(const Convex& first, const Convex& second) {
    const Vector3 origin = ConvexTests::BoundsOf(first).center;
    const CornerCloud firstCloud(first, origin);
    const CornerCloud secondCloud(second, origin);
    const btTransform& inPlace = btTransform::getIdentity();
    btGjkEpaSolver2::sResults result;
    // Both clouds are already in shared coordinates, so neither needs a transform; the vector is
    // just the solver's first guess at a direction.
    if (!btGjkEpaSolver2::Distance(firstCloud.Shape(), inPlace, secondCloud.Shape(), inPlace, {0, 1, 0}, result))
        return std::nullopt;
    return Approach{result.distance, FromBullet(result.witnesses[1]) + origin, FromBullet(result.normal.normalized())};
}

} // namespace

bool ConvexTests::Overlap(const Convex& first, const Convex& second) {
    if (const auto* capsule = std::get_if<Capsule>(&first))
        return Measure(*capsule, second).distance <= 0;
    if (const auto* capsule = std::get_if<Capsule>(&second))
        return Measure(*capsule, first).distance <= 0;
    // No measurable gap between cornered pieces means overlap.
    return !MeasureCornered(first, second);
}

std::optional<Approach> ConvexTests::Raycast(const Ray& ray, float maxDistance, const Convex& piece) {
    return std::visit([&](const auto& shape) { return RaycastShape(ray, maxDistance, shape); }, piece);
}

std::optional<Approach> ConvexTests::Sweep(const Capsule& capsule, Vector3 direction, float maxDistance,
                                           const Convex& piece) {
    return AdvanceToContact(direction, maxDistance,
                            [&](float travelled) { return Measure(capsule.Moved(direction * travelled), piece); });
}

std::optional<Approach> ConvexTests::Sweep(const OrientedBox& box, Vector3 direction, float maxDistance,
                                           const Convex& piece) {
    // Bullet finds no normal between pieces that touch, so the box stops this far short.
    constexpr float CLEARANCE = 1e-3f;
    // Stands in when the very first measurement finds an overlap: facing against the movement, it
    // makes that a hit at distance 0.
    Approach last{0, ClosestPoint(box.center, piece), -direction};
    return AdvanceToContact(direction, maxDistance, [&](float travelled) {
        const OrientedBox moved{box.center + direction * travelled, box.halfExtents, box.rotation};
        if (const auto* capsule = std::get_if<Capsule>(&piece)) {
            const Approach gap = Measure(*capsule, moved);
            // Measure sees the capsule as the mover, so the result is turned round: the point
            // moves across the gap onto the capsule, and the normal is reversed.
            return Approach{gap.distance, gap.point + gap.normal * gap.distance, -gap.normal};
        }
        // An overlap has no normal of its own, so the point and normal of the step before are used
        // again.
        last = MeasureCornered(moved, piece).value_or(Approach{0, last.point, last.normal});
        return Approach{last.distance - CLEARANCE, last.point, last.normal};
    });
}

} // namespace Orvane::Engine
