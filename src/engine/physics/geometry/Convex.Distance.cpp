/*
 * Measures the signed gap between a capsule and a convex piece, along with the bounds and corners
 * of pieces. Measure works on the capsule's core segment and subtracts its radius at the end, so
 * the MeasureSegment overloads need not know it. A negative distance tells how deep the overlap
 * is. The normal points from the piece to the capsule, and where two points coincide, a fixed
 * fallback takes the place of a direction.
 */
#include "engine/physics/geometry/Convex.h"

#include <algorithm>

namespace Orvane::Engine {
namespace {

/// Below this, two points are too close to give a direction.
constexpr float COINCIDENT = 1e-5f;

struct PointPair {
    Vector3 onSegment;
    Vector3 onPiece;

    float SqrDistance() const { return Math::SqrLength(onSegment - onPiece); }
};

float ShareAlong(Vector3 offset, Vector3 edge) {
    const float sqrLength = Math::SqrLength(edge);
    // An edge of no length gives 0, its start, so spheres can pass as segments.
    return sqrLength > 0 ? Math::Clamp01(Math::Dot(offset, edge) / sqrLength) : 0;
}

PointPair NearestOfSegments(Vector3 start, Vector3 end, Vector3 otherStart, Vector3 otherEnd) {
    const Vector3 edge = end - start;
    const Vector3 otherEdge = otherEnd - otherStart;
    const Vector3 across = Math::Cross(edge, otherEdge);
    const float sqrAcross = Math::SqrLength(across);
    // The nearest place on the first line if both had no ends. Nearly parallel lines have no
    // single such place, so the start serves as well as any other.
    const float share =
        sqrAcross > 1e-12f ? Math::Dot(Math::Cross(otherStart - start, otherEdge), across) / sqrAcross : 0;
    const Vector3 guess = start + edge * Math::Clamp01(share);
    // Clamping can spoil the guess, so it is projected onto the other segment and the result back
    // onto the first. For (0, 0, 0) to (4, 0, 0) and (1, -1, 2) to (1, 3, 2), both shares are
    // 0.25, giving (1, 0, 0) and (1, 0, 2).
    const Vector3 onOther = otherStart + otherEdge * ShareAlong(guess - otherStart, otherEdge);
    return {start + edge * ShareAlong(onOther - start, edge), onOther};
}

Approach Between(const PointPair& pair, Vector3 fallbackNormal) {
    const Vector3 offset = pair.onSegment - pair.onPiece;
    const float distance = Math::Length(offset);
    return {distance, pair.onPiece, distance > COINCIDENT ? offset / distance : fallbackNormal};
}

Approach MeasureSegment(Vector3 start, Vector3 end, const Capsule& piece) {
    // Characters that stand on the very same spot part sideways.
    Approach gap = Between(NearestOfSegments(start, end, piece.start, piece.end), Math::RIGHT);
    // Moves from the piece's axis to its skin: axes 5 apart with a piece radius of 2 leave 3, and
    // Measure then takes off the other radius.
    gap.distance -= piece.radius;
    gap.point += gap.normal * piece.radius;
    return gap;
}

/// The point of a segment that is nearest to a box about the origin. The slope of the squared distance is linear
/// between the places where the segment crosses a face's plane, so its zero lies between two of them.
Vector3 NearestToBox(Vector3 start, Vector3 end, Vector3 half) {
    const Vector3 edge = end - start;
    const auto slopeAt = [&](float share) {
        const Vector3 point = start + edge * share;
        return Math::Dot(edge, point - glm::clamp(point, -half, half));
    };
    // Each holds a share and the slope there. They close in on the lowest point from both sides,
    // falling with a negative slope and rising with one of 0 or more. A segment of no length has
    // slope 0 and returns its start.
    Vector2 falling{0, slopeAt(0)};
    Vector2 rising{1, slopeAt(1)};
    if (falling.y >= 0)
        return start;
    if (rising.y <= 0)
        return end;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float plane : {-half[axis], half[axis]}) {
            // An axis without movement crosses no plane; its 0 fails the test below.
            const float share = edge[axis] != 0 ? (plane - start[axis]) / edge[axis] : 0;
            if (share > falling.x && share < rising.x) {
                const float slope = slopeAt(share);
                (slope < 0 ? falling : rising) = {share, slope};
            }
        }
    }
    // Slopes of -6 at share 0 and 2 at share 0.8 meet zero at 0.6. The divisor cannot be 0, as
    // falling.y stays negative.
    return start + edge * Math::Lerp(falling.x, rising.x, falling.y / (falling.y - rising.y));
}

/// For a segment that reaches into a box about the origin: the face through which it leaves soonest.
Approach ShallowestExit(Vector3 start, Vector3 end, Vector3 inside, Vector3 half) {
    Approach best{.distance = -Math::INFINITE};
    // Y comes first and only a larger distance replaces the best, so ties push upwards.
    for (const int axis : {1, 0, 2}) {
        for (const float side : {1.0f, -1.0f}) {
            // The deeper end decides, so that the whole segment gets out. With half extents of 1,
            // an upright segment from y = 0.6 to 2.6 at the centre is 0.4 deep below the top but 1
            // deep from each side.
            const float distance = std::min(start[axis] * side, end[axis] * side) - half[axis];
            if (distance > best.distance) {
                best = {distance, inside};
                best.point[axis] = half[axis] * side;
                best.normal[axis] = side;
            }
        }
    }
    return best;
}

Approach MeasureSegment(Vector3 start, Vector3 end, const OrientedBox& box) {
    const Quaternion toLocal = Math::Inverse(box.rotation);
    start = toLocal * (start - box.center);
    end = toLocal * (end - box.center);
    const Vector3 nearest = NearestToBox(start, end, box.halfExtents);
    Approach gap = Between({nearest, glm::clamp(nearest, -box.halfExtents, box.halfExtents)}, Math::UP);
    // A touching or piercing segment has no usable offset, so the depth and normal come from a
    // face instead.
    if (gap.distance <= COINCIDENT)
        gap = ShallowestExit(start, end, nearest, box.halfExtents);
    return {gap.distance, box.center + box.rotation * gap.point, box.rotation * gap.normal};
}

bool IsOverFace(Vector3 point, const Triangle& triangle, Vector3 normal) {
    const auto isInside = [&](Vector3 from, Vector3 to) {
        // The normal must follow the triangle's own winding, not the side that the segment is on.
        // Points on an edge count as inside.
        return Math::Dot(Math::Cross(to - from, point - from), normal) >= 0;
    };
    return isInside(triangle.a, triangle.b) && isInside(triangle.b, triangle.c) && isInside(triangle.c, triangle.a);
}

/// The gap to the inside of the face, when the segment pierces it or its nearer end hangs over it.
std::optional<Approach> MeasureToFace(Vector3 start, Vector3 end, const Triangle& triangle, Vector3 normal) {
    float low = Math::Dot(start - triangle.a, normal);
    float high = Math::Dot(end - triangle.a, normal);
    // The side with the larger part of the segment counts as the front, which makes the triangle
    // solid from both sides.
    const float side = Math::Sign(low + high);
    low *= side;
    high *= side;
    if (low > high) {
        std::swap(low, high);
        std::swap(start, end);
    }
    // A negative low means that the segment pierces the plane: with low -1 and high 3 the crossing
    // is at share 0.25, and the gap is -1. Otherwise the nearer end is dropped straight onto the
    // plane.
    const Vector3 point = low < 0 ? Math::Lerp(start, end, low / (low - high)) : start - normal * side * low;
    if (!IsOverFace(point, triangle, normal))
        return std::nullopt;
    return Approach{low, point, normal * side};
}

Approach MeasureSegment(Vector3 start, Vector3 end, const Triangle& triangle) {
    const Vector3 across = Math::Cross(triangle.b - triangle.a, triangle.c - triangle.a);
    const float doubleArea = Math::Length(across);
    const Vector3 normal = doubleArea > 0 ? across / doubleArea : Math::UP;
    // A triangle without area has no face to test, so just its edges are measured.
    if (doubleArea > 0) {
        if (const auto gap = MeasureToFace(start, end, triangle, normal))
            return *gap;
    }
    // Once the face is ruled out, the nearest point lies on an edge.
    const PointPair toEdges[] = {NearestOfSegments(start, end, triangle.a, triangle.b),
                                 NearestOfSegments(start, end, triangle.b, triangle.c),
                                 NearestOfSegments(start, end, triangle.c, triangle.a)};
    return Between(std::ranges::min(toEdges, {}, &PointPair::SqrDistance), normal);
}

Bounds BoundsOfShape(const Capsule& capsule) {
    return Bounds::FromMinMax(glm::min(capsule.start, capsule.end) - capsule.radius,
                              glm::max(capsule.start, capsule.end) + capsule.radius);
}

Bounds BoundsOfShape(const OrientedBox& box) {
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    const Vector3 half = box.halfExtents;
    // Absolute axes add up the reach of each half extent. Halves of (2, 1, 1) turned by 90 degrees
    // about Z reach (1, 2, 1), so the size is (2, 4, 2).
    return {box.center, (glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z) * 2.0f};
}

Bounds BoundsOfShape(const Triangle& triangle) {
    return Bounds::FromMinMax(glm::min(triangle.a, glm::min(triangle.b, triangle.c)),
                              glm::max(triangle.a, glm::max(triangle.b, triangle.c)));
}

} // namespace

std::array<Vector3, 8> OrientedBox::Corners() const {
    std::array<Vector3, 8> corners;
    for (int index = 0; index < 8; ++index) {
        // Each bit of the index picks the side on one axis: 5 gives (1, -1, 1).
        const Vector3 sides{index & 1 ? 1 : -1, index & 2 ? 1 : -1, index & 4 ? 1 : -1};
        corners[index] = center + rotation * (halfExtents * sides);
    }
    return corners;
}

Bounds ConvexTests::BoundsOf(const Convex& piece) {
    return std::visit([](const auto& shape) { return BoundsOfShape(shape); }, piece);
}

Approach ConvexTests::Measure(const Capsule& capsule, const Convex& piece) {
    Approach gap =
        std::visit([&](const auto& shape) { return MeasureSegment(capsule.start, capsule.end, shape); }, piece);
    gap.distance -= capsule.radius;
    return gap;
}

Vector3 ConvexTests::ClosestPoint(Vector3 point, const Convex& piece) {
    const Approach gap = Measure(Capsule::Sphere(point, 0), piece);
    // A point inside the piece is its own closest point, not the one on the surface.
    return gap.distance > 0 ? gap.point : point;
}

} // namespace Orvane::Engine
