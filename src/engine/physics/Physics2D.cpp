/*
 * Answers 2D queries by lifting their arguments into 3D with Flat and passing them to one
 * ColliderSpace; nothing is stored here. Circles travel as a Capsule made by Sphere, and boxes as
 * a rectangle from Flat. Gravity goes another way, to the simulation that PhysicsSystem keeps for
 * bodies whose Is2D is true. The argument true picks the 2D world in both lookups.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/geometry/Flat.h"
#include "engine/physics/space/PhysicsSystem.h"

namespace Orvane::Engine::Physics2D {
namespace {

ColliderSpace& Space() {
    return PhysicsSystem::Get().Space(true);
}

} // namespace

std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance, QueryFilter filter) {
    RaycastHit hit;
    // A buffer of one is enough, because casts keep the nearest hit. A count of 0 becomes nullopt,
    // so the unfilled hit is not handed out.
    return RaycastAll(origin, direction, {&hit, 1}, maxDistance, filter) ? std::optional(hit) : std::nullopt;
}

int RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit> hits, float maxDistance, QueryFilter filter) {
    return Space().Raycast({Flat::Of(origin), Flat::Of(direction)}, maxDistance, filter, hits);
}

int LinecastAll(Vector2 start, Vector2 end, std::span<RaycastHit> hits, QueryFilter filter) {
    // The direction stays unscaled while the limit is the real length of the line: from (0, 0) to
    // (3, 4) it casts along (3, 4) with a limit of 5.
    return RaycastAll(start, end - start, hits, Math::Distance(start, end), filter);
}

int CircleCastAll(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit> hits, float maxDistance,
                  QueryFilter filter) {
    return Space().ShapeCast(Capsule::Sphere(Flat::Of(origin), radius), Flat::Of(direction), maxDistance, filter, hits);
}

int BoxCastAll(Vector2 origin, Vector2 size, float degrees, Vector2 direction, std::span<RaycastHit> hits,
               float maxDistance, QueryFilter filter) {
    // The size is the full width and height, so (4, 2) is passed on as the halves (2, 1).
    return Space().ShapeCast(Flat::Rectangle(origin, size / 2.0f, degrees), Flat::Of(direction), maxDistance, filter,
                             hits);
}

int OverlapCircle(Vector2 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter) {
    return Space().Overlap(Capsule::Sphere(Flat::Of(center), radius), filter, colliders);
}

int OverlapBox(Vector2 center, Vector2 size, float degrees, std::span<Ref<Collider>> colliders, QueryFilter filter) {
    return Space().Overlap(Flat::Rectangle(center, size / 2.0f, degrees), filter, colliders);
}

std::vector<Collider*> OverlapCircle(Vector2 center, float radius, QueryFilter filter) {
    return Space().Overlap(Capsule::Sphere(Flat::Of(center), radius), filter);
}

std::vector<Collider*> OverlapBox(Vector2 center, Vector2 size, float degrees, QueryFilter filter) {
    return Space().Overlap(Flat::Rectangle(center, size / 2.0f, degrees), filter);
}

Vector2 Gravity() {
    return PhysicsSystem::Get().SimulationOf(true).Gravity();
}

void SetGravity(Vector2 gravity) {
    PhysicsSystem::Get().SimulationOf(true).SetGravity(Flat::Of(gravity));
}

void IgnoreLayers(int first, int second, bool ignore) {
    Space().IgnoreLayers(first, second, ignore);
}

bool AreLayersIgnored(int first, int second) {
    return Space().AreLayersIgnored(first, second);
}

void SyncTransforms() {
    Space().Sync();
}

void SetAutoSyncTransforms(bool autoSync) {
    Space().SetAutoSync(autoSync);
}

} // namespace Orvane::Engine::Physics2D
