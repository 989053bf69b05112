#pragma once

#include "core/Vocabulary.h"
#include "engine/physics/Queries.h"

namespace Orvane::Engine {
class Camera;
}

namespace Orvane {

/// Where a ray met something. In 2D, z is 0.
struct PhysicRaycastResult {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<SceneObject> transform;
};

/// Ray casts and overlaps for code that serves 3D and 2D games alike.
///
/// Each owner makes its own. A query returns how many results it found, which are then read by index until the next
/// query of the same family (casts, or overlaps). In 2D, triggers are always found.
class IPhysicFunctions {
public:
    using TriggerMode = Engine::TriggerMode;

    virtual ~IPhysicFunctions() = default;

    virtual bool SingleRaycast(Vector3 start, Vector3 end, PhysicRaycastResult& result, LayerMask layerMask,
                               TriggerMode triggerMode = TriggerMode::Default) = 0;
    virtual bool SingleRaycast(Vector3 origin, Vector3 direction, PhysicRaycastResult& result, float distance,
                               LayerMask layerMask, TriggerMode triggerMode = TriggerMode::Default) = 0;
    /// Nearest first.
    virtual int Raycast(Vector3 start, Vector3 end, LayerMask layerMask,
                        TriggerMode triggerMode = TriggerMode::Default) = 0;
    virtual int Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask layerMask,
                        TriggerMode triggerMode = TriggerMode::Default) = 0;
    /// What lies under a point of the screen. `raycastPosition` receives that point in the world.
    virtual int RaycastPickObjects(const Engine::Camera& camera, Vector3 mousePosition, LayerMask layerMask,
                                   float distance, Vector3& raycastPosition,
                                   TriggerMode triggerMode = TriggerMode::Default) = 0;
    /// What lies within half the distance above or below a point, nearest to it first; in 2D, what lies at it.
    virtual int RaycastDown(Vector3 position, LayerMask layerMask, float distance = 100,
                            TriggerMode triggerMode = TriggerMode::Default) = 0;

    virtual bool GetRaycastIsTrigger(int index) const = 0;
    virtual Vector3 GetRaycastPoint(int index) const = 0;
    virtual Vector3 GetRaycastNormal(int index) const = 0;
    virtual Bounds GetRaycastColliderBounds(int index) const = 0;
    virtual float GetRaycastDistance(int index) const = 0;
    virtual SceneObject* GetRaycastTransform(int index) const = 0;
    virtual SceneObject* GetRaycastObject(int index) const = 0;
    virtual Vector3 GetRaycastColliderClosestPoint(int index, Vector3 position) const = 0;

    /// With `sort`, by the distance to each collider's object, not to its surface.
    virtual int OverlapObjects(Vector3 position, float radius, LayerMask layerMask, bool sort = false,
                               TriggerMode triggerMode = TriggerMode::Default) = 0;
    virtual SceneObject* GetOverlapObject(int index) const = 0;
    virtual Vector3 GetOverlapColliderClosestPoint(int index, Vector3 position) const = 0;
    /// Casts a ray at that one collider. After a miss, `result` is the end of the ray, facing back.
    virtual bool GetOverlapColliderRaycast(int index, Vector3 origin, Vector3 direction, PhysicRaycastResult& result,
                                           float maxDistance) const = 0;
};

} // namespace Orvane
