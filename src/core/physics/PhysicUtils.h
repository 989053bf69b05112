#pragma once

#include <span>

#include "core/Vocabulary.h"
#include "engine/physics/Queries.h"

/// Queries that fill a caller's buffer nearest first and return how much of it they used, and the search for ground.
namespace Orvane::PhysicUtils {

using Hits = std::span<Engine::RaycastHit>;
using Colliders = std::span<Ref<Engine::Collider>>;
using Engine::TriggerMode;

/// Orders colliders by the distance from a position to their objects.
struct ColliderComparer {
    Vector3 position;

    bool operator()(const Ref<Engine::Collider>& x, const Ref<Engine::Collider>& y) const;
};

/// Orders hits by how far their ray had come, as the engine's casts return them.
struct RaycastHitComparer {
    bool operator()(const Engine::RaycastHit& x, const Engine::RaycastHit& y) const { return x.distance < y.distance; }
};

/// Orders hits by their distance from a point.
struct RaycastHitComparerCustomOrigin {
    Vector3 customOrigin;

    bool operator()(const Engine::RaycastHit& x, const Engine::RaycastHit& y) const {
        return Math::Distance(customOrigin, x.point) < Math::Distance(customOrigin, y.point);
    }
};

/// A stable sort for short lists that, unlike std::stable_sort, allocates nothing.
template <class Result>
void SortInPlace(std::span<Result> results, const auto& comparer) {
    for (auto next = results.begin(); next != results.end(); ++next)
        std::rotate(std::upper_bound(results.begin(), next, *next, comparer), next, next + 1);
}

int SortedOverlapCircleNonAlloc(Vector3 position, float distance, Colliders colliders, LayerMask layerMask);
int SortedOverlapSphereNonAlloc(Vector3 position, float distance, Colliders colliders, LayerMask layerMask,
                                TriggerMode triggerMode = TriggerMode::Default);

int SortedRaycastNonAlloc2D(const Ray& ray, Hits hits, float distance, LayerMask layerMask);
int SortedRaycastNonAlloc2D(Vector2 origin, Vector2 direction, Hits hits, float distance, LayerMask layerMask);
int SortedLinecastNonAlloc2D(Vector2 start, Vector2 end, Hits hits, LayerMask layerMask);
/// Casts a circle in the 2D world, whatever its name says.
int SortedCastNonNonAlloc3D(Vector2 origin, float radius, Vector2 direction, Hits hits, float distance,
                            LayerMask layerMask);
/// Casts a rectangle in the 2D world. The angle is in degrees.
int SortedBoxCastNonAlloc3D(Vector2 origin, Vector2 size, float angle, Vector2 direction, Hits hits, float distance,
                            LayerMask layerMask);

int SortedRaycastNonAlloc3D(const Ray& ray, Hits hits, float distance, LayerMask layerMask,
                            TriggerMode triggerMode = TriggerMode::Default);
int SortedRaycastNonAlloc3D(Vector3 origin, Vector3 direction, Hits hits, float distance, LayerMask layerMask,
                            TriggerMode triggerMode = TriggerMode::Default);
int SortedSphereCastNonAlloc3D(Vector3 origin, float radius, Vector3 direction, Hits hits, float distance,
                               LayerMask layerMask, TriggerMode triggerMode = TriggerMode::Default);
int SortedBoxCastNonAlloc3D(Vector3 origin, Vector3 halfExtents, Vector3 direction, Hits hits, Quaternion orientation,
                            float distance, LayerMask layerMask, TriggerMode triggerMode = TriggerMode::Default);

/// Finds the solid surface nearest to `origin` within half the distance above and below it, apart from those that share
/// their root with `exceptionObject`. Without one, `result` is `origin`. A short buffer keeps only the highest
/// surfaces.
bool FindGroundedPosition(Vector3 origin, Hits allocHits, float distance, LayerMask layerMask, Vector3& result,
                          SceneObject* exceptionObject = nullptr);
Vector3 FindGroundedPosition(Vector3 origin, Hits allocHits, float distance, LayerMask layerMask,
                             SceneObject* exceptionObject = nullptr);
Vector3 FindGroundedPosition(Vector3 origin, int raycastLength, float distance, LayerMask layerMask,
                             SceneObject* exceptionObject = nullptr);

} // namespace Orvane::PhysicUtils
