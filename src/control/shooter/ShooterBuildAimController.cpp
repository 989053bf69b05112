/*
 * Places a building preview where the center of the view points, within reach of the character.
 * Place picks an aim point, looks for a surface toward it and then below it, and sets the pose.
 * The searches share _aimTargetPosition and move it to what they hit, so their order matters.
 * UpdateCameraLookData has to supply the look first.
 */
#include "control/shooter/ShooterBuildAimController.h"

#include "control/BasePlayerCharacterController.h"
#include "core/GameplayUtils.h"
#include "core/physics/PhysicUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

bool ShooterBuildAimController::IsInFront(Vector3 position) const {
    return _look.IsAhead(position - BasePlayerCharacterController::EntityTransform().Position());
}

void ShooterBuildAimController::Place(BuildingEntity& preview, Vector2, float yRotation) {
    constexpr float DROP_DISTANCE = 8;
    const float reach = preview.buildDistance - BuildingEntity::BUILD_DISTANCE_BUFFER;
    const Vector3 eye = _look.centerRay.origin;
    // With the eye 3 from the character and a reach of 5, the point lies 8 along the ray and is
    // then brought within 5 of the character.
    _aimTargetPosition =
        GameplayUtils::ClampPosition(BasePlayerCharacterController::EntityTransform().Position(),
                                     _look.centerRay.PointAt(_look.centerOriginToCharacterDistance + reach), reach);
    FindConstructingBuildingArea(preview, {eye, Math::Normalize(_aimTargetPosition - eye)},
                                 Math::Distance(eye, _aimTargetPosition));
    // The drop starts from where the first search left the aim, which may no longer be the point
    // chosen above.
    if (!preview.aim.hitSurface)
        FindConstructingBuildingArea(preview, {_aimTargetPosition, Math::DOWN}, DROP_DISTANCE);
    if (preview.aim.buildingArea && preview.aim.buildingArea->snapBuildingObject)
        return;

    // The height is left out of the direction, so the building stays upright when the camera looks
    // up or down.
    const Vector3 away = _aimTargetPosition - (GameplayCamera() ? GameplayCamera()->Owner().Position() : eye);
    const float yaw = Math::ToEuler(Math::LookRotation(Math::Normalize(Vector3(away.x, 0, away.z)))).y;
    preview.Owner().SetPose(_aimTargetPosition, Math::Euler(0, yaw + yRotation, 0));
}

int ShooterBuildAimController::FindConstructingBuildingArea(BuildingEntity& preview, const Ray& ray, float distance) {
    ClearSurface(preview);
    const int count =
        PhysicUtils::SortedRaycastNonAlloc3D(ray, _raycasts, distance, GameInstance::Singleton()->GetBuildLayerMask());
    // Hits come in sorted order, and entries past count may be left from an earlier cast.
    for (const Engine::RaycastHit& hit : std::span(_raycasts).first(count)) {
        // The preview's own colliders would otherwise be taken for surfaces.
        if (&hit.object->Root() == &preview.Owner().Root())
            continue;
        // The aim moves even to a hit that is then refused, so without a surface it ends at the
        // last one examined.
        _aimTargetPosition = hit.point;
        const bool isSurface = !hit.collider->IsTrigger() || hit.object->GetComponent<BuildingArea>();
        if (IsInFront(hit.point) && isSurface && TryStandOn(preview, *hit.object, hit.normal))
            break;
    }
    return count;
}

} // namespace Orvane
