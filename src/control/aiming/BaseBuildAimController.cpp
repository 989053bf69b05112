/*
 * Drives the preview of a building while it is aimed: each update makes one if there is none,
 * turns it, lets the subclass place it and then snaps it to its area. Init must come first, since
 * the controller it finds is used without a check. The turn angle is kept here between updates.
 */
#include "control/aiming/BaseBuildAimController.h"

#include "control/BasePlayerCharacterController.h"
#include "control/camera/CameraControllerInterfaces.h"
#include "control/input/InputManager.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

void BaseBuildAimController::Init() {
    _controller = GetComponent<BasePlayerCharacterController>();
    _gameplayCameraController = GetComponent<IGameplayCameraController>();
}

Engine::Camera* BaseBuildAimController::GameplayCamera() const {
    return _gameplayCameraController ? _gameplayCameraController->GetCamera() : nullptr;
}

void BaseBuildAimController::InstantiateConstructingBuilding(const BuildingEntity& prefab) {
    _controller->InstantiateConstructingBuilding(prefab);
}

void BaseBuildAimController::CancelBuild() {
    _controller->CancelBuild();
}

AimPosition BaseBuildAimController::UpdateAimControls(Vector2 aimAxes, const BuildingEntity& prefab) {
    if (!_controller->ConstructingBuildingEntity()) {
        InstantiateConstructingBuilding(prefab);
        // A new preview starts unturned, while one that is still waiting keeps its angle.
        _buildYRotate = 0;
    }
    if (!GameInstance::Singleton()->Is2D())
        Turn();

    BuildingEntity& preview = *_controller->ConstructingBuildingEntity();
    // Set before Place, because ClearSurface and TryStandOn carry this angle over when they
    // replace the rest of the aim.
    preview.aim.buildYRotation = _buildYRotate;
    Place(preview, aimAxes, _buildYRotate);
    // The next physics step must find it in its socket, whether or not its own late update comes first.
    preview.UpdateBuildingAreaSnapping();
    return AimPosition::CreatePosition(preview.Owner().Position());
}

void BaseBuildAimController::FinishAimControls(bool isCancel) {
    if (isCancel)
        CancelBuild();
}

void BaseBuildAimController::Turn() {
    const auto read = buildRotationSnap ? InputManager::GetButtonDown : InputManager::GetButton;
    const float step = buildRotationSnap ? buildRotateAngle : buildRotateSpeed * Time::DeltaTime();
    // Holding both buttons cancels out.
    _buildYRotate += step * static_cast<float>(read("RotateRight") - read("RotateLeft"));
    // Brings the angle back to a whole step: at 45 degrees a step, 100 becomes 90.
    if (buildRotationSnap && buildRotateAngle != 0)
        _buildYRotate = Math::Round(_buildYRotate / buildRotateAngle) * buildRotateAngle;
}

void BaseBuildAimController::ClearSurface(BuildingEntity& preview) {
    preview.aim = {.hitSurfaceNormal = Math::DOWN, .buildYRotation = preview.aim.buildYRotation};
}

// An area that does not take this type of building counts as none. The hit is then refused if its
// root is a building, while plain ground is accepted with a null area.
bool BaseBuildAimController::TryStandOn(BuildingEntity& preview, SceneObject& hitObject, Vector3 normal) {
    auto* area = hitObject.GetComponent<BuildingArea>();
    if (area && !Contains(preview.buildingTypes, area->buildingType))
        area = nullptr;
    if (!area && hitObject.Root().GetComponent<BuildingEntity>())
        return false;
    preview.aim = {area, true, normal, preview.aim.buildYRotation};
    return true;
}

} // namespace Orvane
