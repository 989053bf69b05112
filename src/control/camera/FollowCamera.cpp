#include "control/camera/FollowCamera.h"

#include "engine/physics/Physics.h"

namespace Orvane {

void FollowCamera::ZoomByAspectRatioSetting::Describe(TypeBuilder<ZoomByAspectRatioSetting>& type) {
    type.Field("width", &ZoomByAspectRatioSetting::width);
    type.Field("height", &ZoomByAspectRatioSetting::height);
    type.Field("zoomDistance", &ZoomByAspectRatioSetting::zoomDistance);
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& type) {
    type.Order(World::CAMERA_ORDER);
    type.Field("targetCamera", &FollowCamera::targetCamera);
    type.Field("target", &FollowCamera::target);
    type.Field("targetOffset", &FollowCamera::targetOffset);
    type.Field("smoothFollow", &FollowCamera::smoothFollow);
    type.Field("followSmoothing", &FollowCamera::followSmoothing);
    type.Field("xRotation", &FollowCamera::xRotation);
    type.Field("yRotation", &FollowCamera::yRotation);
    type.Field("useTargetYRotation", &FollowCamera::useTargetYRotation);
    type.Field("zoomDistance", &FollowCamera::zoomDistance);
    type.Field("zoomByAspectRatio", &FollowCamera::zoomByAspectRatio);
    type.Field("zoomByAspectRatioSettings", &FollowCamera::zoomByAspectRatioSettings);
    type.Field("enableWallHitSpring", &FollowCamera::enableWallHitSpring);
    type.Field("wallHitLayerMask", &FollowCamera::wallHitLayerMask);
    type.Field("wallHitQueryTriggerInteraction", &FollowCamera::wallHitQueryTriggerInteraction);
}

void FollowCamera::OnCreate() {
    if (!targetCamera)
        targetCamera = GetOrAddComponent<Engine::Camera>();
}

void FollowCamera::LateUpdate() {
    constexpr float MIN_ZOOM_DISTANCE = 0.0001f;
    if (target)
        Follow();
    if (zoomByAspectRatio)
        ZoomByAspect();
    if (zoomDistance == 0)
        zoomDistance = MIN_ZOOM_DISTANCE;
    if (targetCamera->orthographic)
        targetCamera->orthographicSize = zoomDistance;

    const Quaternion rotation = Math::Euler(xRotation, useTargetYRotation ? _targetYRotation : yRotation, 0);
    const Vector3 back = rotation * Math::BACK;
    Vector3 position = _targetPosition + back * zoomDistance;
    if (enableWallHitSpring) {
        const Engine::QueryFilter query{wallHitLayerMask, wallHitQueryTriggerInteraction};
        // An offset over the shoulder can put the point that the camera orbits inside a wall that the target stands
        // against, and a ray that starts inside a wall never meets it.
        Vector3 origin = _targetPosition;
        if (_followerPosition && _followerPosition != _targetPosition) {
            const Vector3 reach = _targetPosition - *_followerPosition;
            if (const auto wall =
                    Engine::Physics::Raycast(*_followerPosition, Math::Normalize(reach), Math::Length(reach), query))
                origin = wall->point;
        }
        position = origin + back * zoomDistance;
        if (const auto wall = Engine::Physics::Raycast(origin, back, std::abs(zoomDistance), query))
            position = wall->point;
    }
    CacheCameraTransform()->SetPose(position, rotation);
}

void FollowCamera::Follow() {
    const bool trails = smoothFollow && _followerPosition;
    _followerPosition = trails ? Math::Lerp(*_followerPosition, target->Position(), followSmoothing * Time::DeltaTime())
                               : target->Position();
    const SceneObject& camera = *CacheCameraTransform();
    _targetPosition = *_followerPosition + camera.Right() * targetOffset.x + target->Up() * targetOffset.y +
                      camera.Forward() * targetOffset.z;
    _targetYRotation = target->EulerAngles().y;
}

void FollowCamera::ZoomByAspect() {
    constexpr float TOLERANCE = 0.025f;
    const float aspect = targetCamera->Aspect();
    const ZoomByAspectRatioSetting* narrowest = nullptr;
    for (const ZoomByAspectRatioSetting& setting : zoomByAspectRatioSettings) {
        if (std::abs(setting.Aspect() - aspect) < aspect * TOLERANCE &&
            (!narrowest || setting.Aspect() < narrowest->Aspect()))
            narrowest = &setting;
    }
    if (narrowest)
        zoomDistance = narrowest->zoomDistance;
}

} // namespace Orvane
