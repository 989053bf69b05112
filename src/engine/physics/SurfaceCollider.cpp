/*
 * Places a triangle surface in the world and answers region and ray queries in the surface's own
 * space. MakeHull stores both matrices, and the other two methods rely on them, so it must have
 * run for the current pose.
 */
#include "engine/physics/SurfaceCollider.h"

#include "engine/physics/geometry/TriangleSurface.h"

namespace Orvane::Engine {

Convex SurfaceCollider::MakeHull() const {
    _toWorld = Owner().LocalToWorld();
    // A surface that is squashed flat has no way back into its own space.
    if (!Surface() || !std::isnormal(glm::determinant(_toWorld)))
        return OrientedBox{Owner().Position(), Vector3(Math::INFINITE)};

    _toLocal = glm::inverse(_toWorld);
    const Bounds& bounds = Surface()->GetBounds();
    return OrientedBox{Owner().PointToWorld(bounds.center), glm::abs(bounds.Extents() * Owner().Scale()),
                       Owner().Rotation()};
}

void SurfaceCollider::AppendPieces(const Bounds& region, std::vector<Convex>& pieces) const {
    // Turning a region much larger than the surface would only blur it.
    const Bounds own = ConvexTests::BoundsOf(Hull());
    // The margin of 0.01 gives even a flat surface a region with some thickness.
    const Bounds shared =
        Bounds::FromMinMax(own.ClosestPoint(region.Min()) - 0.01f, own.ClosestPoint(region.Max()) + 0.01f);
    Surface()->Collect(shared.Transformed(_toLocal), _toWorld, pieces);
}

std::optional<Approach> SurfaceCollider::CastRay(const Ray& ray, float maxDistance) const {
    const std::optional<Approach> hit = Surface()->Linecast(Math::TransformPoint(_toLocal, ray.origin),
                                                            Math::TransformPoint(_toLocal, ray.PointAt(maxDistance)));
    if (!hit)
        return std::nullopt;
    // Linecast reports a share of the line: 0.25 with a maxDistance of 8 is a distance of 2.
    const float distance = hit->distance * maxDistance;
    // Multiplying from the left applies the transposed inverse, which keeps the normal upright on
    // the surface under uneven scale.
    return Approach{distance, ray.PointAt(distance), glm::normalize(hit->normal * glm::mat3(_toLocal))};
}

} // namespace Orvane::Engine
