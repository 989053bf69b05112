/*
 * Overrides the base class's queries for 2D physics. Picks and overlaps leave their results in
 * inherited buffers, so the next query of the same kind overwrites them, while CastRay writes to
 * the caller's span.
 */
#pragma once

#include "core/physics/BasePhysicFunctions.h"

namespace Orvane {

/// The query context of a 2D game.
class PhysicFunctions2D : public BasePhysicFunctions {
public:
    using BasePhysicFunctions::BasePhysicFunctions;

    int RaycastPickObjects(const Engine::Camera& camera, Vector3 mousePosition, LayerMask layerMask, float distance,
                           Vector3& raycastPosition, TriggerMode triggerMode = TriggerMode::Default) override;
    int RaycastDown(Vector3 position, LayerMask layerMask, float distance = 100,
                    TriggerMode triggerMode = TriggerMode::Default) override;
    int OverlapObjects(Vector3 position, float radius, LayerMask layerMask, bool sort = false,
                       TriggerMode triggerMode = TriggerMode::Default) override;

protected:
    int CastRay(const Ray& ray, std::span<Engine::RaycastHit> hits, float distance, LayerMask layerMask,
                TriggerMode triggerMode) const override;
    // Flattens a point onto the plane z = 0: (3, 4, -10) becomes (3, 4, 0).
    Vector3 Confine(Vector3 vector) const override { return {vector.x, vector.y, 0}; }
};

} // namespace Orvane
