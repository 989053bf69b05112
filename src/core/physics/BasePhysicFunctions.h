#pragma once

#include "core/physics/IPhysicFunctions.h"

namespace Orvane {

/// The result buffers of a query context, and everything about it that is the same in 3D and 2D.
class BasePhysicFunctions : public IPhysicFunctions {
public:
    /// No query finds more than `allocSize` results.
    explicit BasePhysicFunctions(int allocSize);

    bool SingleRaycast(Vector3 start, Vector3 end, PhysicRaycastResult& result, LayerMask layerMask,
                       TriggerMode triggerMode = TriggerMode::Default) override;
    bool SingleRaycast(Vector3 origin, Vector3 direction, PhysicRaycastResult& result, float distance,
                       LayerMask layerMask, TriggerMode triggerMode = TriggerMode::Default) override;
    int Raycast(Vector3 start, Vector3 end, LayerMask layerMask,
                TriggerMode triggerMode = TriggerMode::Default) override;
    int Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask layerMask,
                TriggerMode triggerMode = TriggerMode::Default) override;

    bool GetRaycastIsTrigger(int index) const override;
    Vector3 GetRaycastPoint(int index) const override { return _raycasts.at(index).point; }
    Vector3 GetRaycastNormal(int index) const override { return _raycasts.at(index).normal; }
    Bounds GetRaycastColliderBounds(int index) const override;
    float GetRaycastDistance(int index) const override { return _raycasts.at(index).distance; }
    SceneObject* GetRaycastTransform(int index) const override { return _raycasts.at(index).object; }
    SceneObject* GetRaycastObject(int index) const override { return _raycasts.at(index).object; }
    Vector3 GetRaycastColliderClosestPoint(int index, Vector3 position) const override;

    SceneObject* GetOverlapObject(int index) const override;
    Vector3 GetOverlapColliderClosestPoint(int index, Vector3 position) const override;
    bool GetOverlapColliderRaycast(int index, Vector3 origin, Vector3 direction, PhysicRaycastResult& result,
                                   float maxDistance) const override;

protected:
    /// Fills `hits` with the nearest, in order.
    virtual int CastRay(const Ray& ray, std::span<Engine::RaycastHit> hits, float distance, LayerMask layerMask,
                        TriggerMode triggerMode) const = 0;
    /// The part of a vector that exists in this dimension.
    virtual Vector3 Confine(Vector3 vector) const = 0;

    std::vector<Engine::RaycastHit> _raycasts;
    std::vector<Ref<Engine::Collider>> _overlapColliders;
};

} // namespace Orvane
