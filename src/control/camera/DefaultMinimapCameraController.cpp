/*
 * Turns the minimap's rig to the yaw that the player's rotation setting asks for. The setting is
 * read afresh on every Update, so a change of mode shows at the next one. Where there is no yaw to
 * take, the rig keeps the one it has.
 */
#include "control/camera/DefaultMinimapCameraController.h"

#include "control/settings/MinimapRotationSetting.h"

namespace Orvane {

void DefaultMinimapCameraController::Describe(TypeBuilder<DefaultMinimapCameraController>& type) {
    type.Field("minimapCameraPrefab", &DefaultMinimapCameraController::minimapCameraPrefab);
}

void DefaultMinimapCameraController::Init() {
    MakeRig(minimapCameraPrefab, "minimapCameraPrefab", "DefaultMinimapCameraController");
}

void DefaultMinimapCameraController::Desetup(BasePlayerCharacterEntity*) {
    SetFollowingEntityTransform(nullptr);
    _gameplayCamera = nullptr;
}

void DefaultMinimapCameraController::Update() {
    BaseRigCameraController::Update();
    const std::optional<float> yaw = WantedYaw();
    // The limits move with the yaw, which leaves the rig no range to turn in: for a wanted yaw of
    // 90, all three become 90.
    if (Rig* rig = CameraControls(); rig && yaw)
        rig->yRotation = rig->minYRotation = rig->maxYRotation = *yaw;
}

std::optional<float> DefaultMinimapCameraController::WantedYaw() const {
    using enum MinimapRotationSetting::ECameraRotationMode;
    // A missing object gives no yaw rather than 0, which would swing the map round to a real
    // direction.
    const auto yawOf = [](const SceneObject* object) {
        return object ? std::optional(object->EulerAngles().y) : std::nullopt;
    };
    switch (MinimapRotationSetting::CameraRotationMode()) {
    case LockRotation:
        return static_cast<float>(MinimapRotationSetting::LockYRotation());
    case FollowCharacterRotation:
        return yawOf(FollowingEntityTransform());
    case FollowGameplayCameraRotation:
        return yawOf(_gameplayCamera);
    }
    return std::nullopt;
}

} // namespace Orvane
