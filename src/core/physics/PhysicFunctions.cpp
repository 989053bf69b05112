/*
 * Runs the casts and overlaps against the 3D physics world. CastRay serves the methods here as
 * well as SingleRaycast and Raycast of the base class, while overlaps go straight into
 * `_overlapColliders`.
 */
#include "core/physics/PhysicFunctions.h"

#include "core/physics/PhysicUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"

namespace Orvane {

int PhysicFunctions::RaycastPickObjects(const Engine::Camera& camera, Vector3 mousePosition, LayerMask layerMask,
                                        float distance, Vector3& raycastPosition, TriggerMode triggerMode) {
    const Ray ray = camera.ScreenPointToRay(mousePosition);
    // This is where the ray starts, not where it hits, and it is set even if nothing is found.
    raycastPosition = ray.origin;
    return CastRay(ray, _raycasts, distance, layerMask, triggerMode);
}

int PhysicFunctions::RaycastDown(Vector3 position, LayerMask layerMask, float distance, TriggerMode triggerMode) {
    // Starts half the distance above the point: for y = 0 and a distance of 100, the ray runs from
    // y = 50 down to y = -50.
    const int count = Raycast(position + Math::UP * (distance / 2), Math::DOWN, distance, layerMask, triggerMode);
    // The cast sorts from its raised start, so a hit at y = 40 would precede one at y = -5;
    // sorting by distance to `position` puts -5 first. Only the first `count` slots belong to this
    // query.
    PhysicUtils::SortInPlace(std::span(_raycasts).first(count), PhysicUtils::RaycastHitComparerCustomOrigin{position});
    return count;
}

int PhysicFunctions::OverlapObjects(Vector3 position, float radius, LayerMask layerMask, bool sort,
                                    TriggerMode triggerMode) {
    if (sort)
        return PhysicUtils::SortedOverlapSphereNonAlloc(position, radius, _overlapColliders, layerMask, triggerMode);
    // Without `sort` the order of the results means nothing, but they fill the same buffer and are
    // read in the same way.
    return Engine::Physics::OverlapSphere(position, radius, _overlapColliders, {layerMask, triggerMode});
}

int PhysicFunctions::CastRay(const Ray& ray, std::span<Engine::RaycastHit> hits, float distance, LayerMask layerMask,
                             TriggerMode triggerMode) const {
    return PhysicUtils::SortedRaycastNonAlloc3D(ray, hits, distance, layerMask, triggerMode);
}

} // namespace Orvane
