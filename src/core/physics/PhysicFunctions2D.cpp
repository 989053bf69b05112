/*
 * Runs a 2D game's pick, overlap and ray queries through PhysicUtils or straight on
 * Engine::Physics2D. Picking turns the mouse position into a world point and hands it to
 * RaycastDown. Picks and overlaps fill the inherited buffers and return how many entries to read.
 * The trigger mode has no effect here.
 */
#include "core/physics/PhysicFunctions2D.h"

#include "core/physics/PhysicUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics2D.h"

namespace Orvane {

int PhysicFunctions2D::RaycastPickObjects(const Engine::Camera& camera, Vector3 mousePosition, LayerMask layerMask,
                                          float, Vector3& raycastPosition, TriggerMode) {
    raycastPosition = Confine(camera.ScreenToWorldPoint(mousePosition));
    return RaycastDown(raycastPosition, layerMask);
}

int PhysicFunctions2D::RaycastDown(Vector3 position, LayerMask layerMask, float, TriggerMode) {
    // Start and end coincide, so the line shrinks to one point and needs no distance.
    return PhysicUtils::SortedLinecastNonAlloc2D(position, position, _raycasts, layerMask);
}

int PhysicFunctions2D::OverlapObjects(Vector3 position, float radius, LayerMask layerMask, bool sort, TriggerMode) {
    if (sort)
        return PhysicUtils::SortedOverlapCircleNonAlloc(position, radius, _overlapColliders, layerMask);
    return Engine::Physics2D::OverlapCircle(position, radius, _overlapColliders, layerMask);
}

int PhysicFunctions2D::CastRay(const Ray& ray, std::span<Engine::RaycastHit> hits, float distance, LayerMask layerMask,
                               TriggerMode) const {
    return PhysicUtils::SortedRaycastNonAlloc2D(ray, hits, distance, layerMask);
}

} // namespace Orvane
