#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Camera;
}

namespace Orvane {

class BasePlayerCharacterEntity;

/// A camera that a player controller leads. Put a component of your own on the controller's object to replace one.
class ICameraController {
public:
    virtual ~ICameraController() = default;

    // Both are null when it has no camera.
    virtual Engine::Camera* GetCamera() const = 0;
    virtual SceneObject* CameraTransform() const = 0;
    virtual SceneObject* FollowingEntityTransform() const = 0;
    virtual void SetFollowingEntityTransform(SceneObject* transform) = 0;

    /// Once, when the player controller is created.
    virtual void Init() = 0;
    virtual void Setup(BasePlayerCharacterEntity* characterEntity) = 0;
    virtual void Desetup(BasePlayerCharacterEntity* characterEntity) = 0;
};

/// The camera that shows the world round the character.
class IGameplayCameraController : public virtual ICameraController {
public:
    virtual Vector3 TargetOffset() const = 0;
    virtual void SetTargetOffset(Vector3 value) = 0;
    virtual float CameraFov() const = 0;
    virtual void SetCameraFov(float value) = 0;
    virtual float CameraNearClipPlane() const = 0;
    virtual void SetCameraNearClipPlane(float value) = 0;
    virtual float CameraFarClipPlane() const = 0;
    virtual void SetCameraFarClipPlane(float value) = 0;
    virtual float MinZoomDistance() const = 0;
    virtual void SetMinZoomDistance(float value) = 0;
    virtual float MaxZoomDistance() const = 0;
    virtual void SetMaxZoomDistance(float value) = 0;
    virtual float CurrentZoomDistance() const = 0;
    virtual void SetCurrentZoomDistance(float value) = 0;
    virtual bool EnableWallHitSpring() const = 0;
    virtual void SetEnableWallHitSpring(bool value) = 0;

    // Which input the camera takes: both rotations, the pitch, the yaw and the zoom.
    virtual bool UpdateRotation() const = 0;
    virtual void SetUpdateRotation(bool value) = 0;
    virtual bool UpdateRotationX() const = 0;
    virtual void SetUpdateRotationX(bool value) = 0;
    virtual bool UpdateRotationY() const = 0;
    virtual void SetUpdateRotationY(bool value) = 0;
    virtual bool UpdateZoom() const = 0;
    virtual void SetUpdateZoom(bool value) = 0;
};

/// The camera that draws the minimap.
class IMinimapCameraController : public virtual ICameraController {
public:
    /// The minimap may turn with it.
    virtual SceneObject* FollowingGameplayCameraTransform() const = 0;
    virtual void SetFollowingGameplayCameraTransform(SceneObject* transform) = 0;
};

} // namespace Orvane
