/*
 * Places the preview of a building where the pointer or joystick aims. Place casts a ray through
 * CastAim, walks the hits in order, moves the preview to each on the grid and stops at the first
 * that TryStandOn accepts. Init must run before that, as it makes the query context that holds the
 * hits.
 */
#include "control/aiming/DefaultBuildAimController.h"

#include "control/BasePlayerCharacterController.h"
#include "control/aiming/ControllerPhysics.h"
#include "control/input/InputManager.h"
#include "core/GameplayUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "ui/shell/panels/UIBlockController.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

void DefaultBuildAimController::Describe(TypeBuilder<DefaultBuildAimController>& type) {
    type.Base<BaseBuildAimController>();
    DescribeGrid(type);
}

void DefaultBuildAimController::SetData(const BuildGridSettings& grid, const BuildRotationSettings& rotation) {
    BuildGridSettings::operator=(grid);
    BaseBuildAimController::SetData(rotation);
}

void DefaultBuildAimController::Init() {
    BaseBuildAimController::Init();
    _physicFunctions = MakeControllerPhysicFunctions();
}

void DefaultBuildAimController::Place(BuildingEntity& preview, Vector2 aimAxes, float yRotation) {
    SceneObject& previewObject = preview.Owner();
    previewObject.SetEulerAngles({0, yRotation, 0});
    // Over blocking UI or without a camera the preview still turns, but keeps its last position
    // and surface.
    if (!GameplayCamera() || UIBlockController::IsBlockController())
        return;

    ClearSurface(preview);
    const int count = CastAim(*GameplayCamera(), preview, aimAxes);
    for (int index = 0; index < count; ++index) {
        SceneObject& object = *_physicFunctions->GetRaycastObject(index);
        // The ray may hit the preview itself, which must not be built upon.
        if (&object.Root() == &previewObject.Root())
            continue;
        const Vector3 point = _physicFunctions->GetRaycastPoint(index);
        const std::optional<Vector3> top = GameInstance::Singleton()->Is2D() ? point : FindTopOf(object, point);
        // Moves even for a hit that is then refused, so the preview keeps following the aim. If
        // none is accepted, it ends at the last one examined, with its surface cleared.
        previewObject.SetPosition(GetBuildingPlacePosition(top.value_or(point)));
        if (top && TryStandOn(preview, object, _physicFunctions->GetRaycastNormal(index)))
            return;
    }
}

int DefaultBuildAimController::CastAim(const Engine::Camera& camera, const BuildingEntity& preview, Vector2 aimAxes) {
    constexpr float POINTER_RAY_LENGTH = 1000;
    constexpr auto TRIGGERS = Engine::TriggerMode::Include;
    const GameInstance& game = *GameInstance::Singleton();
    if (!InputManager::UseMobileInput()) {
        Vector3 pointer;
        return _physicFunctions->RaycastPickObjects(camera, InputManager::MousePosition(), game.GetBuildLayerMask(),
                                                    POINTER_RAY_LENGTH, pointer, TRIGGERS);
    }

    const Vector3 direction =
        Math::ClampLength(GameplayUtils::GetDirectionByAxes(camera.Owner(), aimAxes.x, aimAxes.y), 1);
    // The buffer keeps a fully pushed joystick a little inside the building's allowed distance.
    const Vector3 point = BasePlayerCharacterController::EntityTransform().Position() +
                          direction * (preview.buildDistance - BuildingEntity::BUILD_DISTANCE_BUFFER);
    if (game.Is2D())
        return _physicFunctions->RaycastDown(point, game.GetBuildLayerMask());
    // Starts one unit higher, so that ground slightly above the point is still found.
    return _physicFunctions->Raycast(point + Math::UP, Math::DOWN, BUILDING_CONSTRUCTING_GROUND_FINDING_DISTANCE,
                                     game.GetBuildLayerMask(), TRIGGERS);
}

// A ray can hit the side of an object, so this looks for its top above or below that point. Each
// of the object's 3D colliders is cast on from half the distance above to half below, and the
// highest hit wins. If it is empty, the caller uses the raw point but does not let the preview
// stand there.
std::optional<Vector3> DefaultBuildAimController::FindTopOf(const SceneObject& object, Vector3 point) {
    constexpr float DISTANCE = BUILDING_CONSTRUCTING_GROUND_FINDING_DISTANCE;
    std::optional<Vector3> top;
    for (const Engine::Collider* collider : object.GetComponents<Engine::Collider3D>()) {
        const auto hit = collider->Raycast({point + Math::UP * (DISTANCE / 2), Math::DOWN}, DISTANCE);
        if (hit && collider->IsActiveAndEnabled() && (!top || hit->point.y > top->y))
            top = hit->point;
    }
    return top;
}

// With a grid size of 4 and an offset of 1, an x of 9.5 snaps to 8 and ends at 9. In 3D the height
// is not snapped, so the building stays on its surface; in 2D the depth becomes that of the
// offset. A size of 0 would divide by zero and counts as no grid.
Vector3 DefaultBuildAimController::GetBuildingPlacePosition(Vector3 position) const {
    if (!buildGridSnap || buildGridSize == 0)
        return position;
    const auto snap = [this](float value) { return Math::Round(value / buildGridSize) * buildGridSize; };
    if (GameInstance::Singleton()->Is2D())
        return Vector3(snap(position.x), snap(position.y), 0) + buildGridOffsets;
    return Vector3(snap(position.x), position.y, snap(position.z)) + buildGridOffsets;
}

} // namespace Orvane
