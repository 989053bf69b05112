#pragma once

#include <span>

#include "engine/physics/Collider.h"

/// Questions to the 2D world, and its settings. They work as those of Physics do, with one difference: a ray hits a
/// collider that it starts in, at distance 0. A line of no length therefore reports what lies at its point.
namespace Orvane::Engine::Physics2D {

std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance = Math::INFINITE,
                                  QueryFilter filter = {});
int RaycastAll(Vector2 origin, Vector2 direction, std::span<RaycastHit> hits, float maxDistance = Math::INFINITE,
               QueryFilter filter = {});
int LinecastAll(Vector2 start, Vector2 end, std::span<RaycastHit> hits, QueryFilter filter = {});
int CircleCastAll(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit> hits,
                  float maxDistance = Math::INFINITE, QueryFilter filter = {});
int BoxCastAll(Vector2 origin, Vector2 size, float degrees, Vector2 direction, std::span<RaycastHit> hits,
               float maxDistance = Math::INFINITE, QueryFilter filter = {});

int OverlapCircle(Vector2 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter = {});
int OverlapBox(Vector2 center, Vector2 size, float degrees, std::span<Ref<Collider>> colliders,
               QueryFilter filter = {});
std::vector<Collider*> OverlapCircle(Vector2 center, float radius, QueryFilter filter = {});
std::vector<Collider*> OverlapBox(Vector2 center, Vector2 size, float degrees, QueryFilter filter = {});

Vector2 Gravity();
void SetGravity(Vector2 gravity);

void IgnoreLayers(int first, int second, bool ignore = true);
bool AreLayersIgnored(int first, int second);

void SyncTransforms();
void SetAutoSyncTransforms(bool autoSync);

} // namespace Orvane::Engine::Physics2D
