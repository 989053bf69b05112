/*
 * Offers the gameplay camera's settings as a thin layer over the rig. The camera settings are not
 * stored here: getters read the rig or its camera as it stands, and setters write straight through
 * to it. A value set before Init has made the rig is therefore dropped, not kept for later. The
 * aim assist flags are the exception, being plain fields that need no rig. Both base classes
 * inherit ICameraController virtually, so the rig base's GetCamera and transform methods also
 * answer for the gameplay interface.
 */
#pragma once

#include "control/camera/BaseRigCameraController.h"

namespace Orvane {

/// The usual gameplay camera: a follow-camera rig.
class DefaultGameplayCameraController : public BaseRigCameraController, public virtual IGameplayCameraController {
public:
    // Init makes the rig as an instance of this, so the setters below change the instance and
    // leave the template alone.
    FollowCameraControls* gameplayCameraPrefab = nullptr;
    // What aim assist may lock onto, where there is any.
    bool aimAssistPlayer = true;
    bool aimAssistMonster = true;
    bool aimAssistBuilding = false;
    bool aimAssistHarvestable = false;

    static void Describe(TypeBuilder<DefaultGameplayCameraController>& type);

    // Fills the same fields that Describe names, for a controller set up in code. It makes no rig,
    // so a template given after Init has no effect on the present one.
    virtual void SetData(FollowCameraControls* prefab, bool assistPlayer, bool assistMonster, bool assistBuilding,
                         bool assistHarvestable);
    // Null before Setup and after Desetup.
    BasePlayerCharacterEntity* PlayerCharacterEntity() const { return _playerCharacterEntity; }

    void Init() override;
    void Setup(BasePlayerCharacterEntity* characterEntity) override;
    void Desetup(BasePlayerCharacterEntity* characterEntity) override;

    Vector3 TargetOffset() const override { return Read(CameraControls(), &Rig::targetOffset); }
    void SetTargetOffset(Vector3 value) override { Write(CameraControls(), &Rig::targetOffset, value); }
    // The field of view and the clip planes belong to the camera, not the rig, so these go through
    // GetCamera() and also need the rig to have a camera.
    float CameraFov() const override { return Read(GetCamera(), &Engine::Camera::fieldOfView); }
    void SetCameraFov(float value) override { Write(GetCamera(), &Engine::Camera::fieldOfView, value); }
    float CameraNearClipPlane() const override { return Read(GetCamera(), &Engine::Camera::nearClipPlane); }
    void SetCameraNearClipPlane(float value) override { Write(GetCamera(), &Engine::Camera::nearClipPlane, value); }
    float CameraFarClipPlane() const override { return Read(GetCamera(), &Engine::Camera::farClipPlane); }
    void SetCameraFarClipPlane(float value) override { Write(GetCamera(), &Engine::Camera::farClipPlane, value); }
    float MinZoomDistance() const override { return Read(CameraControls(), &Rig::minZoomDistance); }
    void SetMinZoomDistance(float value) override { Write(CameraControls(), &Rig::minZoomDistance, value); }
    float MaxZoomDistance() const override { return Read(CameraControls(), &Rig::maxZoomDistance); }
    void SetMaxZoomDistance(float value) override { Write(CameraControls(), &Rig::maxZoomDistance, value); }
    float CurrentZoomDistance() const override { return Read(CameraControls(), &Rig::zoomDistance); }
    void SetCurrentZoomDistance(float value) override { Write(CameraControls(), &Rig::zoomDistance, value); }
    bool EnableWallHitSpring() const override { return Read(CameraControls(), &Rig::enableWallHitSpring); }
    void SetEnableWallHitSpring(bool value) override { Write(CameraControls(), &Rig::enableWallHitSpring, value); }
    // The rig holds this and the X and Y switches as three separate fields: setting this one
    // leaves the other two as they were.
    bool UpdateRotation() const override { return Read(CameraControls(), &Rig::updateRotation); }
    void SetUpdateRotation(bool value) override { Write(CameraControls(), &Rig::updateRotation, value); }
    bool UpdateRotationX() const override { return Read(CameraControls(), &Rig::updateRotationX); }
    void SetUpdateRotationX(bool value) override { Write(CameraControls(), &Rig::updateRotationX, value); }
    bool UpdateRotationY() const override { return Read(CameraControls(), &Rig::updateRotationY); }
    void SetUpdateRotationY(bool value) override { Write(CameraControls(), &Rig::updateRotationY, value); }
    bool UpdateZoom() const override { return Read(CameraControls(), &Rig::updateZoom); }
    void SetUpdateZoom(bool value) override { Write(CameraControls(), &Rig::updateZoom, value); }

private:
    // Kept only to be handed out; the rig follows the base class's transform instead.
    Ref<BasePlayerCharacterEntity> _playerCharacterEntity;
};

} // namespace Orvane
