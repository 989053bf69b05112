#pragma once

#include "control/camera/FollowCamera.h"

namespace Orvane {

/// Tells a camera which of the things in its sights are not worth turning toward.
class IAimAssistAvoidanceListener {
public:
    virtual ~IAimAssistAvoidanceListener() = default;

    virtual bool AvoidAimAssist(const Engine::RaycastHit& hitInfo) = 0;
};

/// A follow camera that the player turns and zooms, with aim assist and recoil. X is the pitch and Y the yaw.
class FollowCameraControls : public FollowCamera {
public:
    std::string xRotationAxisName = "Mouse Y";
    std::string yRotationAxisName = "Mouse X";
    std::string zoomAxisName = "Mouse ScrollWheel";
    /// Reads both rotation axes, whatever the next two say.
    bool updateRotation = true;
    bool updateRotationX = false;
    bool updateRotationY = false;
    bool updateZoom = true;

    bool limitXRotation = false;
    float minXRotation = 0;
    float maxXRotation = 0;
    /// Lets a turn run on, and die down at the rate that follows.
    bool smoothRotateX = false;
    float rotateXDeacceleration = 10;
    bool limitYRotation = false;
    float minYRotation = 0;
    float maxYRotation = 0;
    bool smoothRotateY = false;
    float rotateYDeacceleration = 10;
    float startXRotation = 0;
    float startYRotation = 0;
    /// Degrees for one unit of an axis.
    float rotationSpeed = 5;
    /// The player's sensitivity.
    float rotationSpeedScale = 1;

    bool limitZoomDistance = false;
    float minZoomDistance = 0;
    float maxZoomDistance = 0;
    bool smoothZoom = false;
    float zoomDeacceleration = 10;
    float startZoomDistance = 0;
    float zoomSpeed = 0.05f;
    float zoomSpeedScale = 1;

    bool enableAimAssist = false;
    bool enableAimAssistX = true;
    bool enableAimAssistY = true;
    float aimAssistRadius = 0.5f;
    float aimAssistMinDistanceFromFollowingTarget = 3;
    float aimAssistDistance = 10;
    LayerMask aimAssistLayerMask;
    /// Those of the layers above that block the assist.
    LayerMask aimAssistObstacleLayerMask;
    float aimAssistXSpeed = 10;
    float aimAssistYSpeed = 10;
    float aimAssistMaxAngleFromFollowingTarget = 360;

    float recoilSmoothing = 15;
    /// Keeps pitch, yaw and distance in the preferences.
    bool isSaveCamera = false;
    std::string savePrefsPrefix = "GAMEPLAY";

    static void Describe(TypeBuilder<FollowCameraControls>& type);

    Ref<IAimAssistAvoidanceListener> aimAssistAvoidanceListener;
    // What is added in each frame.
    float xRotationVelocity = 0;
    float yRotationVelocity = 0;
    float zoomVelocity = 0;

    /// Kicks the view up by x and to the right by y, in dwindling steps, and then brings it back the same way.
    void Recoil(float x, float y);

protected:
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// The recoil about one axis.
    struct Kick {
        float out = 0;
        float back = 0;

        /// This frame's turn.
        float TakeStep(float decay);
    };

    /// The saved values with their keys.
    std::array<std::pair<std::string, float*>, 3> SavedValues();
    void UpdateZoom(float deltaTime);
    void UpdateAimAssist();
    std::optional<Vector3> FindAimAssistPoint() const;

    Kick _recoilX;
    Kick _recoilY;
};

} // namespace Orvane
