/*
 * Turns rotation and zoom input, recoil and aim assist into the pitch, yaw and distance that the
 * base follow camera holds. OnStart seeds these three values. Update then adds the velocities and
 * recoil steps to them, applies the limits and lets the velocities die down. LateUpdate lets aim
 * assist pull the angles toward a point found ahead of the camera, and only then runs the base
 * class's own late update. With saving on, the same three values are loaded at the start and
 * stored in each Update.
 */
#include "control/camera/FollowCameraControls.h"

#include "control/input/InputManager.h"
#include "engine/base/Preferences.h"
#include "engine/physics/Physics.h"

namespace Orvane {
namespace {

// Takes off at most one full turn before the limits apply, so an unlimited 370 becomes 10 and -370
// becomes -10. Angles within one turn keep their sign and value: 350 is not turned into -10, and
// limits are compared with the number as it stands.
float ClampAngleBetweenMinAndMax(float angle, bool isLimited, float min, float max) {
    if (std::abs(angle) > 360)
        angle -= 360 * Math::Sign(angle);
    return isLimited ? Math::Clamp(angle, min, max) : Math::Clamp(angle, -360, 360);
}

} // namespace

// Ties a name to each setting. The velocities, the recoil and the avoidance listener change at run
// time and are not listed here.
void FollowCameraControls::Describe(TypeBuilder<FollowCameraControls>& type) {
    type.Base<FollowCamera>();
    type.Field("xRotationAxisName", &FollowCameraControls::xRotationAxisName);
    type.Field("yRotationAxisName", &FollowCameraControls::yRotationAxisName);
    type.Field("zoomAxisName", &FollowCameraControls::zoomAxisName);
    type.Field("updateRotation", &FollowCameraControls::updateRotation);
    type.Field("updateRotationX", &FollowCameraControls::updateRotationX);
    type.Field("updateRotationY", &FollowCameraControls::updateRotationY);
    type.Field("updateZoom", &FollowCameraControls::updateZoom);
    type.Field("limitXRotation", &FollowCameraControls::limitXRotation);
    type.Field("minXRotation", &FollowCameraControls::minXRotation);
    type.Field("maxXRotation", &FollowCameraControls::maxXRotation);
    type.Field("smoothRotateX", &FollowCameraControls::smoothRotateX);
    type.Field("rotateXDeacceleration", &FollowCameraControls::rotateXDeacceleration);
    type.Field("limitYRotation", &FollowCameraControls::limitYRotation);
    type.Field("minYRotation", &FollowCameraControls::minYRotation);
    type.Field("maxYRotation", &FollowCameraControls::maxYRotation);
    type.Field("smoothRotateY", &FollowCameraControls::smoothRotateY);
    type.Field("rotateYDeacceleration", &FollowCameraControls::rotateYDeacceleration);
    type.Field("startXRotation", &FollowCameraControls::startXRotation);
    type.Field("startYRotation", &FollowCameraControls::startYRotation);
    type.Field("rotationSpeed", &FollowCameraControls::rotationSpeed);
    type.Field("rotationSpeedScale", &FollowCameraControls::rotationSpeedScale);
    type.Field("limitZoomDistance", &FollowCameraControls::limitZoomDistance);
    type.Field("minZoomDistance", &FollowCameraControls::minZoomDistance);
    type.Field("maxZoomDistance", &FollowCameraControls::maxZoomDistance);
    type.Field("smoothZoom", &FollowCameraControls::smoothZoom);
    type.Field("zoomDeacceleration", &FollowCameraControls::zoomDeacceleration);
    type.Field("startZoomDistance", &FollowCameraControls::startZoomDistance);
    type.Field("zoomSpeed", &FollowCameraControls::zoomSpeed);
    type.Field("zoomSpeedScale", &FollowCameraControls::zoomSpeedScale);
    type.Field("enableAimAssist", &FollowCameraControls::enableAimAssist);
    type.Field("enableAimAssistX", &FollowCameraControls::enableAimAssistX);
    type.Field("enableAimAssistY", &FollowCameraControls::enableAimAssistY);
    type.Field("aimAssistRadius", &FollowCameraControls::aimAssistRadius);
    type.Field("aimAssistMinDistanceFromFollowingTarget",
               &FollowCameraControls::aimAssistMinDistanceFromFollowingTarget);
    type.Field("aimAssistDistance", &FollowCameraControls::aimAssistDistance);
    type.Field("aimAssistLayerMask", &FollowCameraControls::aimAssistLayerMask);
    type.Field("aimAssistObstacleLayerMask", &FollowCameraControls::aimAssistObstacleLayerMask);
    type.Field("aimAssistXSpeed", &FollowCameraControls::aimAssistXSpeed);
    type.Field("aimAssistYSpeed", &FollowCameraControls::aimAssistYSpeed);
    type.Field("aimAssistMaxAngleFromFollowingTarget", &FollowCameraControls::aimAssistMaxAngleFromFollowingTarget);
    type.Field("recoilSmoothing", &FollowCameraControls::recoilSmoothing);
    type.Field("isSaveCamera", &FollowCameraControls::isSaveCamera);
    type.Field("savePrefsPrefix", &FollowCameraControls::savePrefsPrefix);
}

// The pointers lead into this object, so OnStart can write through the same table that Update
// reads. With the default prefix the first key is "GAMEPLAY_XRotation"; two cameras with one
// prefix share their stored values.
std::array<std::pair<std::string, float*>, 3> FollowCameraControls::SavedValues() {
    return {{{savePrefsPrefix + "_XRotation", &xRotation},
             {savePrefsPrefix + "_YRotation", &yRotation},
             {savePrefsPrefix + "_ZoomDistance", &zoomDistance}}};
}

void FollowCameraControls::OnStart() {
    xRotation = startXRotation;
    yRotation = startYRotation;
    // The start values must be in place before the loop below, which hands each of them to
    // GetFloat as the fallback for its key.
    zoomDistance = startZoomDistance;
    if (isSaveCamera) {
        for (const auto& [key, value] : SavedValues())
            *value = Engine::Preferences::GetFloat(key, *value);
    }
}

void FollowCameraControls::Update() {
    // Stored before this frame's input is read, so what is written is the view as the previous
    // frame left it, aim assist included.
    if (isSaveCamera) {
        for (const auto& [key, value] : SavedValues())
            Engine::Preferences::SetFloat(key, *value);
        Engine::Preferences::Save();
    }

    const float deltaTime = Time::DeltaTime();
    const float speed = rotationSpeed * rotationSpeedScale;
    // Switching input off only stops new velocity from coming in; what is already there still
    // turns the camera below.
    if (updateRotation || updateRotationX)
        xRotationVelocity += InputManager::GetAxis(xRotationAxisName, false) * speed;
    if (updateRotation || updateRotationY)
        yRotationVelocity += InputManager::GetAxis(yRotationAxisName, false) * speed;

    // Pitch is subtracted, so a positive axis value or kick turns the view up, while yaw is added.
    // Recoil goes straight into the angle and not into the velocity, so the smoothing below does
    // not stretch it out. The limits come afterwards and therefore hold for recoil too.
    xRotation -= xRotationVelocity + _recoilX.TakeStep(deltaTime * recoilSmoothing);
    yRotation += yRotationVelocity + _recoilY.TakeStep(deltaTime * recoilSmoothing);
    xRotation = ClampAngleBetweenMinAndMax(xRotation, limitXRotation, minXRotation, maxXRotation);
    yRotation = ClampAngleBetweenMinAndMax(yRotation, limitYRotation, minYRotation, maxYRotation);

    // Without smoothing the velocity lasts a single frame. With it, a rate of 10 and a frame of
    // 0.016 s take off 16 percent, so 5 degrees a frame become 4.2 in the next.
    xRotationVelocity = smoothRotateX ? Math::LerpAngle(xRotationVelocity, 0, deltaTime * rotateXDeacceleration) : 0;
    yRotationVelocity = smoothRotateY ? Math::LerpAngle(yRotationVelocity, 0, deltaTime * rotateYDeacceleration) : 0;
    UpdateZoom(deltaTime);
}

void FollowCameraControls::UpdateZoom(float deltaTime) {
    if (updateZoom)
        zoomVelocity += InputManager::GetAxis(zoomAxisName, false) * zoomSpeed * zoomSpeedScale;
    zoomDistance += zoomVelocity;
    // Reaching a limit also drops the velocity. Otherwise a smoothed zoom would go on pushing
    // against the limit, and scrolling the other way would first have to use up what was left.
    if (limitZoomDistance && (zoomDistance < minZoomDistance || zoomDistance > maxZoomDistance)) {
        zoomDistance = Math::Clamp(zoomDistance, minZoomDistance, maxZoomDistance);
        zoomVelocity = 0;
    }
    zoomVelocity = smoothZoom ? Math::Lerp(zoomVelocity, 0.0f, deltaTime * zoomDeacceleration) : 0;
}

// Replaces a kick still in progress instead of adding to it. Both halves start equal, so the way
// back mirrors the way out.
void FollowCameraControls::Recoil(float x, float y) {
    _recoilX = {x, x};
    _recoilY = {y, y};
}

// Returns the current value and stores the decayed one, so the first step is the whole kick. With
// a smoothing of 15 at 60 frames a second decay is 0.25, and a kick of 1 gives 1, 0.75, 0.5625 and
// so on, close to 4 degrees in all. The way back starts only once the way out is spent.
float FollowCameraControls::Kick::TakeStep(float decay) {
    // Decay nears zero without reaching it, so this threshold is what ends each half: after 17
    // steps in the example above.
    constexpr float SPENT = 0.01f;
    if (std::abs(out) > SPENT)
        return std::exchange(out, Math::Lerp(out, 0.0f, decay));
    if (std::abs(back) > SPENT)
        return -std::exchange(back, Math::Lerp(back, 0.0f, decay));
    return 0;
}

void FollowCameraControls::LateUpdate() {
    // FindAimAssistPoint reads the target's position without a check of its own, so the null test
    // has to stay here.
    if (enableAimAssist && target)
        UpdateAimAssist();
    FollowCamera::LateUpdate();
}

void FollowCameraControls::UpdateAimAssist() {
    const std::optional<Vector3> point = FindAimAssistPoint();
    if (!point)
        return;
    const Vector3 wanted =
        Math::ToEuler(Math::LookRotation(Math::Normalize(*point - CacheCameraTransform()->Position())));
    // LerpAngle goes the short way round: from 350 toward 10 the yaw rises through 360 instead of
    // swinging back by 340 degrees.
    if (enableAimAssistX)
        xRotation = Math::LerpAngle(xRotation, wanted.x, aimAssistXSpeed * Time::DeltaTime());
    if (enableAimAssistY)
        yRotation = Math::LerpAngle(yRotation, wanted.y, aimAssistYSpeed * Time::DeltaTime());
}

std::optional<Vector3> FollowCameraControls::FindAimAssistPoint() const {
    const SceneObject& camera = *CacheCameraTransform();
    // At most 32 hits are looked at in one cast.
    std::array<Engine::RaycastHit, 32> hits;
    const int count = Engine::Physics::SphereCastAll(camera.Position(), aimAssistRadius, camera.Forward(), hits,
                                                     aimAssistDistance, aimAssistLayerMask);
    // The first hit that passes wins, and an obstacle ends the search, so the result depends on
    // the order in which the hits are listed.
    for (const Engine::RaycastHit& hit : std::span(hits).first(count)) {
        if (aimAssistObstacleLayerMask.Contains(hit.object->Layer()))
            break;
        // Distance and angle are measured from the followed target, not from the camera, which
        // keeps the assist off things right beside the target. Two directions are never more than
        // 180 degrees apart, so the default maximum of 360 lets every angle through.
        const Vector3 fromTarget = hit.point - target->Position();
        if ((!aimAssistAvoidanceListener || !aimAssistAvoidanceListener->AvoidAimAssist(hit)) &&
            Math::Length(fromTarget) > aimAssistMinDistanceFromFollowingTarget &&
            Math::Angle(camera.Forward(), fromTarget) <= aimAssistMaxAngleFromFollowingTarget)
            return hit.collider->GetBounds().center;
    }
    return std::nullopt;
}

} // namespace Orvane
