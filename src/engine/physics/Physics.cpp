/*
 * Offers the queries and settings of the 3D world as free functions. They hold no state: each
 * passes its arguments to the 3D space or simulation of the PhysicsSystem, after turning a sphere
 * into a capsule where needed.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/space/PhysicsSystem.h"

namespace Orvane::Engine::Physics {
namespace {

ColliderSpace& Space() {
    // The flag asks for the 2D space, as in Collider::OnEnable, so 2D colliders are not found
    // through these functions.
    return PhysicsSystem::Get().Space(false);
}

} // namespace

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter) {
    RaycastHit hit;
    // The local hit serves as a buffer for one result, and a count of 0 becomes an empty optional.
    return RaycastAll(origin, direction, {&hit, 1}, maxDistance, filter) ? std::optional(hit) : std::nullopt;
}

// Results go into the caller's span, so its length is the room there is for hits.
int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance, QueryFilter filter) {
    return Space().Raycast({origin, direction}, maxDistance, filter, hits);
}

int SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
                  QueryFilter filter) {
    return Space().ShapeCast(Capsule::Sphere(origin, radius), direction, maxDistance, filter, hits);
}

int BoxCastAll(const OrientedBox& box, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
               QueryFilter filter) {
    return Space().ShapeCast(box, direction, maxDistance, filter, hits);
}

// This overload and the one for boxes fill the caller's span and return a number, which spares a
// repeated query a new list. Those without a span return a vector of plain pointers, which do not
// track a collider's destruction as a Ref does.
int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter) {
    return Space().Overlap(Capsule::Sphere(center, radius), filter, colliders);
}

int OverlapBox(const OrientedBox& box, std::span<Ref<Collider>> colliders, QueryFilter filter) {
    return Space().Overlap(box, filter, colliders);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, QueryFilter filter) {
    return Space().Overlap(Capsule::Sphere(center, radius), filter);
}

std::vector<Collider*> OverlapBox(const OrientedBox& box, QueryFilter filter) {
    return Space().Overlap(box, filter);
}

Vector3 Gravity() {
    // Gravity belongs to the simulation rather than the space, and this reads that of the 3D one
    // only.
    return PhysicsSystem::Get().SimulationOf(false).Gravity();
}

void SetGravity(Vector3 gravity) {
    PhysicsSystem::Get().SimulationOf(false).SetGravity(gravity);
}

// The setting is kept by the 3D space, so it leaves the 2D one as it was. It concerns whole
// layers; Collider::Ignore does the same for a single pair.
void IgnoreLayers(int first, int second, bool ignore) {
    Space().IgnoreLayers(first, second, ignore);
}

bool AreLayersIgnored(int first, int second) {
    return Space().AreLayersIgnored(first, second);
}

// Collider's own queries, such as GetBounds, bring their hull up to date themselves and do not
// need this call.
void SyncTransforms() {
    Space().Sync();
}

void SetAutoSyncTransforms(bool autoSync) {
    Space().SetAutoSync(autoSync);
}

} // namespace Orvane::Engine::Physics
