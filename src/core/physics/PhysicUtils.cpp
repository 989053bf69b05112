/*
 * Wraps the engine's 2D and 3D queries so that results land in a buffer the caller owns, and
 * builds the ground search on top of them. Overlap results are sorted here by distance, while
 * casts are passed through in the order the engine returns them. The functions keep no state, and
 * only the first entries of a buffer, up to the returned count, belong to the query.
 */
#include "core/physics/PhysicUtils.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

namespace Orvane::PhysicUtils {

namespace Physics = Engine::Physics;
namespace Physics2D = Engine::Physics2D;

// Measures to the owner's position, not to the collider's surface, so a wide collider with a near
// edge can come after a small one. Both references must be set. At equal distances neither is
// less, and SortInPlace then keeps their order.
bool ColliderComparer::operator()(const Ref<Engine::Collider>& x, const Ref<Engine::Collider>& y) const {
    return Math::Distance(position, x->Owner().Position()) < Math::Distance(position, y->Owner().Position());
}

int SortedOverlapCircleNonAlloc(Vector3 position, float distance, Colliders colliders, LayerMask layerMask) {
    const int count = Physics2D::OverlapCircle(position, distance, colliders, layerMask);
    // Only the filled front is sorted: the entries behind it may be empty or left from an earlier
    // query, and the comparer dereferences whatever it gets.
    SortInPlace(colliders.first(count), ColliderComparer{position});
    return count;
}

int SortedOverlapSphereNonAlloc(Vector3 position, float distance, Colliders colliders, LayerMask layerMask,
                                TriggerMode triggerMode) {
    const int count = Physics::OverlapSphere(position, distance, colliders, {layerMask, triggerMode});
    SortInPlace(colliders.first(count), ColliderComparer{position});
    return count;
}

// The ray's z is lost here, as the overload takes Vector2.
int SortedRaycastNonAlloc2D(const Ray& ray, Hits hits, float distance, LayerMask layerMask) {
    return SortedRaycastNonAlloc2D(ray.origin, ray.direction, hits, distance, layerMask);
}

int SortedRaycastNonAlloc2D(Vector2 origin, Vector2 direction, Hits hits, float distance, LayerMask layerMask) {
    return Physics2D::RaycastAll(origin, direction, hits, distance, layerMask);
}

int SortedLinecastNonAlloc2D(Vector2 start, Vector2 end, Hits hits, LayerMask layerMask) {
    return Physics2D::LinecastAll(start, end, hits, layerMask);
}

int SortedCastNonNonAlloc3D(Vector2 origin, float radius, Vector2 direction, Hits hits, float distance,
                            LayerMask layerMask) {
    return Physics2D::CircleCastAll(origin, radius, direction, hits, distance, layerMask);
}

// The overload for the 3D world takes half extents and a quaternion instead of a size and an
// angle.
int SortedBoxCastNonAlloc3D(Vector2 origin, Vector2 size, float angle, Vector2 direction, Hits hits, float distance,
                            LayerMask layerMask) {
    return Physics2D::BoxCastAll(origin, size, angle, direction, hits, distance, layerMask);
}

int SortedRaycastNonAlloc3D(const Ray& ray, Hits hits, float distance, LayerMask layerMask, TriggerMode triggerMode) {
    return SortedRaycastNonAlloc3D(ray.origin, ray.direction, hits, distance, layerMask, triggerMode);
}

int SortedRaycastNonAlloc3D(Vector3 origin, Vector3 direction, Hits hits, float distance, LayerMask layerMask,
                            TriggerMode triggerMode) {
    return Physics::RaycastAll(origin, direction, hits, distance, {layerMask, triggerMode});
}

int SortedSphereCastNonAlloc3D(Vector3 origin, float radius, Vector3 direction, Hits hits, float distance,
                               LayerMask layerMask, TriggerMode triggerMode) {
    return Physics::SphereCastAll(origin, radius, direction, hits, distance, {layerMask, triggerMode});
}

int SortedBoxCastNonAlloc3D(Vector3 origin, Vector3 halfExtents, Vector3 direction, Hits hits, Quaternion orientation,
                            float distance, LayerMask layerMask, TriggerMode triggerMode) {
    return Physics::BoxCastAll({origin, halfExtents, orientation}, direction, hits, distance, {layerMask, triggerMode});
}

bool FindGroundedPosition(Vector3 origin, Hits allocHits, float distance, LayerMask layerMask, Vector3& result,
                          SceneObject* exceptionObject) {
    // The ray starts half the distance above the origin, so that ground slightly over it is found
    // too. With the origin at height 10 and a distance of 4, it runs from 12 down to 8. Triggers
    // are left out, as nothing can stand on them.
    const int count = Physics::RaycastAll(origin + Math::UP * (distance / 2), Math::DOWN, allocHits, distance,
                                          {layerMask, TriggerMode::Ignore});
    // The first hit along the ray is the highest, not the nearest to the origin. With the origin
    // at 10 and hits at 11.5 and 9.5, the second wins, being 0.5 away against 1.5.
    const RaycastHitComparerCustomOrigin isNearer{origin};
    const Engine::RaycastHit* ground = nullptr;
    for (const Engine::RaycastHit& hit : allocHits.first(count)) {
        // Comparing roots excludes the whole hierarchy of the excepted object, whichever of its
        // children was hit.
        const bool isExcepted = exceptionObject && &exceptionObject->Root() == &hit.object->Root();
        if (!isExcepted && (!ground || isNearer(hit, *ground)))
            ground = &hit;
    }
    result = ground ? ground->point : origin;
    return ground != nullptr;
}

Vector3 FindGroundedPosition(Vector3 origin, Hits allocHits, float distance, LayerMask layerMask,
                             SceneObject* exceptionObject) {
    // The call sets this in either case, so a caller of this overload cannot tell ground at the
    // origin from no ground.
    Vector3 result;
    FindGroundedPosition(origin, allocHits, distance, layerMask, result, exceptionObject);
    return result;
}

Vector3 FindGroundedPosition(Vector3 origin, int raycastLength, float distance, LayerMask layerMask,
                             SceneObject* exceptionObject) {
    // A negative length would turn into a huge unsigned size, hence the clamp to zero. The buffer
    // is allocated on each call.
    std::vector<Engine::RaycastHit> hits(std::max(raycastLength, 0));
    return FindGroundedPosition(origin, hits, distance, layerMask, exceptionObject);
}

} // namespace Orvane::PhysicUtils
