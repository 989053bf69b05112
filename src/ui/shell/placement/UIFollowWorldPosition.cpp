/*
 * Projects a world point onto the screen in Update, then moves the element towards the result in
 * LateUpdate. The two steps share _wantedPosition, which is empty until a camera has been found,
 * so until then the element stays put. SetTargetPosition projects and moves in one call, without a
 * glide.
 */
#include "ui/shell/placement/UIFollowWorldPosition.h"

namespace Orvane {

void UIFollowWorldPositionJob::Execute(SceneObject& element) const {
    const Vector3 wanted = Math::ToVector3(wantedPosition);
    const bool glides = damping > 0 && Math::Distance(element.Position(), wanted) < snapDistance;
    // With a damping of 5 and a frame of 0.02 s it covers a tenth of the way, so 50 pixels left
    // become 45.
    element.SetPosition(glides ? Math::Lerp(element.Position(), wanted, damping * deltaTime) : wanted);
}

void UIFollowWorldPosition::Describe(TypeBuilder<UIFollowWorldPosition>& type) {
    // After UIFollowWorldObject, so that it projects this frame's position.
    type.Order(1);
    type.Field("targetCamera", &UIFollowWorldPosition::targetCamera);
    type.Field("targetPosition", &UIFollowWorldPosition::targetPosition);
    type.Field("damping", &UIFollowWorldPosition::damping);
    type.Field("snapDistance", &UIFollowWorldPosition::snapDistance);
}

Engine::Camera* UIFollowWorldPosition::TargetCamera() {
    if (!targetCamera)
        targetCamera = Engine::Camera::Main();
    return targetCamera;
}

void UIFollowWorldPosition::SetTargetPosition(Vector3 position) {
    targetPosition = position;
    if (Project())
        Owner().SetPosition(Math::ToVector3(*_wantedPosition));
}

bool UIFollowWorldPosition::Project() {
    const Engine::Camera* camera = TargetCamera();
    // Without a camera the last projected point is kept.
    if (camera)
        _wantedPosition = Vector2(camera->WorldToScreenPoint(targetPosition));
    return camera != nullptr;
}

void UIFollowWorldPosition::LateUpdate() {
    if (_wantedPosition)
        UIFollowWorldPositionJob{*_wantedPosition, damping, snapDistance, Time::DeltaTime()}.Execute(Owner());
}

} // namespace Orvane
