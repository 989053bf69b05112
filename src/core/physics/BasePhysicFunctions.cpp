/*
 * Implements the queries that are the same in every dimension and leaves CastRay and Confine to
 * the derived class. Raycast fills `_raycasts`, which the GetRaycast methods read by index; the
 * GetOverlap methods read `_overlapColliders`, which OverlapObjects of the derived class fills.
 * The buffers keep their full size after each query, so an index is meaningful only below the
 * count that the last query returned.
 */
#include "core/physics/BasePhysicFunctions.h"

#include "engine/physics/Collider.h"

namespace Orvane {
namespace {

PhysicRaycastResult ResultOf(const Engine::RaycastHit& hit) {
    // The order follows the fields of PhysicRaycastResult: point, normal, distance, transform.
    return {hit.point, hit.normal, hit.distance, hit.object};
}

} // namespace

// Creates the elements instead of reserving room, because CastRay writes into a span of existing
// ones. An `allocSize` of 16 allows 16 hits at most.
BasePhysicFunctions::BasePhysicFunctions(int allocSize) : _raycasts(allocSize), _overlapColliders(allocSize) {}

bool BasePhysicFunctions::SingleRaycast(Vector3 start, Vector3 end, PhysicRaycastResult& result, LayerMask layerMask,
                                        TriggerMode triggerMode) {
    // From (0, 0, 0) to (0, 0, 5) this casts along (0, 0, 1) for a distance of 5.
    return SingleRaycast(start, Math::Normalize(end - start), result, Math::Distance(start, end), layerMask,
                         triggerMode);
}

bool BasePhysicFunctions::SingleRaycast(Vector3 origin, Vector3 direction, PhysicRaycastResult& result, float distance,
                                        LayerMask layerMask, TriggerMode triggerMode) {
    Engine::RaycastHit hit;
    // A span of one hit makes CastRay keep just the nearest. `_raycasts` is not touched, so the
    // results of an earlier Raycast stay readable.
    const bool hasHit = CastRay({origin, direction}, {&hit, 1}, distance, layerMask, triggerMode) > 0;
    // Overwrites `result` after a miss as well, so read it only if the method returns true.
    result = ResultOf(hit);
    return hasHit;
}

int BasePhysicFunctions::Raycast(Vector3 start, Vector3 end, LayerMask layerMask, TriggerMode triggerMode) {
    return Raycast(start, Math::Normalize(end - start), Math::Distance(start, end), layerMask, triggerMode);
}

int BasePhysicFunctions::Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask layerMask,
                                 TriggerMode triggerMode) {
    return CastRay({origin, direction}, _raycasts, distance, layerMask, triggerMode);
}

bool BasePhysicFunctions::GetRaycastIsTrigger(int index) const {
    // at() throws for an index outside the buffer, but within it the slot must hold a hit of the
    // last cast, or there is no valid collider to ask.
    return _raycasts.at(index).collider->IsTrigger();
}

Bounds BasePhysicFunctions::GetRaycastColliderBounds(int index) const {
    return _raycasts.at(index).collider->GetBounds();
}

Vector3 BasePhysicFunctions::GetRaycastColliderClosestPoint(int index, Vector3 position) const {
    return _raycasts.at(index).collider->ClosestPoint(position);
}

SceneObject* BasePhysicFunctions::GetOverlapObject(int index) const {
    const Engine::Collider* collider = _overlapColliders.at(index);
    // A slot without a collider gives null, so a caller can test for it here.
    return collider ? &collider->Owner() : nullptr;
}

Vector3 BasePhysicFunctions::GetOverlapColliderClosestPoint(int index, Vector3 position) const {
    return _overlapColliders.at(index)->ClosestPoint(position);
}

bool BasePhysicFunctions::GetOverlapColliderRaycast(int index, Vector3 origin, Vector3 direction,
                                                    PhysicRaycastResult& result, float maxDistance) const {
    // Both vectors lose the part that this dimension lacks, so the ray stays where its colliders
    // are.
    const Ray ray{Confine(origin), Confine(direction)};
    const std::optional<Engine::RaycastHit> hit = _overlapColliders.at(index)->Raycast(ray, maxDistance);
    // A miss from (0, 0, 0) along (1, 0, 0) with a `maxDistance` of 10 gives the point (10, 0, 0),
    // the normal (-1, 0, 0), the distance 10 and no transform.
    result = hit ? ResultOf(*hit) : PhysicRaycastResult{ray.PointAt(maxDistance), -ray.direction, maxDistance};
    return hit.has_value();
}

} // namespace Orvane
