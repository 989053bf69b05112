#pragma once

#include <span>

#include "engine/physics/Collider.h"

/// Questions to the 3D world, and its settings.
///
/// A direction need not be of length 1. A query with an argument that is not finite finds nothing; a distance alone may
/// be infinite. Those that take a buffer return how much of it they filled: casts report each collider once and keep
/// the nearest, in order, while overlaps are in no order. A ray does not hit a collider that it starts in, whereas a
/// shape that starts in one hits it at distance 0.
namespace Orvane::Engine::Physics {

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Math::INFINITE,
                                  QueryFilter filter = {});
int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance = Math::INFINITE,
               QueryFilter filter = {});
int SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> hits,
                  float maxDistance = Math::INFINITE, QueryFilter filter = {});
int BoxCastAll(const OrientedBox& box, Vector3 direction, std::span<RaycastHit> hits,
               float maxDistance = Math::INFINITE, QueryFilter filter = {});

int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter = {});
int OverlapBox(const OrientedBox& box, std::span<Ref<Collider>> colliders, QueryFilter filter = {});
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, QueryFilter filter = {});
std::vector<Collider*> OverlapBox(const OrientedBox& box, QueryFilter filter = {});

Vector3 Gravity();
void SetGravity(Vector3 gravity);

/// Makes two layers pass through each other, without trigger events. Queries are not affected.
void IgnoreLayers(int first, int second, bool ignore = true);
bool AreLayersIgnored(int first, int second);

/// Lets queries see the objects that have moved. It costs only those, and every physics step begins with it.
void SyncTransforms();
/// Whether every query begins with it too, as it does by default.
void SetAutoSyncTransforms(bool autoSync);

} // namespace Orvane::Engine::Physics
