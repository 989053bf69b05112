/*
 * Declares a minimap camera whose yaw comes from a fixed setting, the followed entity or the
 * gameplay camera, the last two being handed in as transforms from outside.
 */
#pragma once

#include "control/camera/BaseRigCameraController.h"

namespace Orvane {

/// The usual minimap camera: a follow-camera rig that turns as the player's MinimapRotationSetting says.
class DefaultMinimapCameraController : public BaseRigCameraController, public IMinimapCameraController {
public:
    FollowCameraControls* minimapCameraPrefab = nullptr;

    static void Describe(TypeBuilder<DefaultMinimapCameraController>& type);

    virtual void SetData(FollowCameraControls* prefab) { minimapCameraPrefab = prefab; }

    SceneObject* FollowingGameplayCameraTransform() const override { return _gameplayCamera; }
    void SetFollowingGameplayCameraTransform(SceneObject* transform) override { _gameplayCamera = transform; }

    void Init() override;
    // Nothing of the character itself is needed here, only the transforms.
    void Setup(BasePlayerCharacterEntity* characterEntity) override {}
    void Desetup(BasePlayerCharacterEntity* characterEntity) override;

protected:
    void Update() override;

private:
    std::optional<float> WantedYaw() const;

    // Desetup clears it, so it has to be set again for the next character.
    Ref<SceneObject> _gameplayCamera;
};

} // namespace Orvane
