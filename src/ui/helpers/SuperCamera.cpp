#include "ui/helpers/SuperCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "ui/helpers/TouchHandler.h"

namespace Orvane {
namespace {

constexpr float DEGREES_PER_PIXEL = 0.2f;
// These are shares of the camera's distance, so that the controls feel alike near and far.
constexpr float ZOOM_PER_NOTCH = 0.1f;
constexpr float ZOOM_PER_PIXEL = 0.005f;
constexpr float PAN_PER_PIXEL = 0.002f;

} // namespace

void SuperCamera::Describe(TypeBuilder<SuperCamera>& type) {
    type.Field("CamBase", &SuperCamera::CamBase);
    type.Field("CamFocus", &SuperCamera::CamFocus);
    type.Field("ZoomMin", &SuperCamera::ZoomMin);
    type.Field("ZoomMax", &SuperCamera::ZoomMax);
    type.Field("PitchMin", &SuperCamera::PitchMin);
    type.Field("PitchMax", &SuperCamera::PitchMax);
    type.Field("LimitLeft", &SuperCamera::LimitLeft);
    type.Field("LimitRight", &SuperCamera::LimitRight);
    type.Field("LimitTop", &SuperCamera::LimitTop);
    type.Field("LimitBottom", &SuperCamera::LimitBottom);
    type.Field("delay", &SuperCamera::delay);
}

void SuperCamera::Update() {
    namespace Input = Engine::Input;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !CamBase || !CamFocus)
        return;
    const TouchHandler::Gesture gesture = TouchHandler::Calculate();

    const Vector3 offset = camera->Owner().LocalPosition();
    const float zoom = Input::WheelDelta().y * ZOOM_PER_NOTCH + gesture.pinchDistanceDelta * ZOOM_PER_PIXEL;
    const float distance = Math::Clamp(Math::Length(offset) * std::exp(-zoom), ZoomMin, ZoomMax);
    camera->Owner().SetLocalPosition((offset == Vector3() ? Math::BACK : Math::Normalize(offset)) * distance);

    const bool isButtonHeld = Input::IsHeld(Engine::KeyCode::MouseLeft) || Input::IsHeld(Engine::KeyCode::MouseRight);
    _timer = isButtonHeld ? _timer + Time::UnscaledDeltaTime() : 0;
    SetTurning(_timer > delay);
    const Vector2 drag = _isTurning ? Input::MouseDelta() : Vector2(0, gesture.sweepDistanceDelta);
    Turn(drag.x * DEGREES_PER_PIXEL + gesture.turnAngleDelta, -drag.y * DEGREES_PER_PIXEL);

    Vector2 step = Vector2(Input::Axis("Horizontal"), Input::Axis("Vertical")) * Time::UnscaledDeltaTime();
    if (Input::Touches().size() == 1)
        step -= Input::Touches().front().delta * PAN_PER_PIXEL;
    Pan(step * distance);
}

void SuperCamera::SetTurning(bool isTurning) {
    if (std::exchange(_isTurning, isTurning) != isTurning)
        Engine::Input::SetCursorLocked(isTurning);
}

void SuperCamera::Turn(float yaw, float pitch) {
    CamBase->SetEulerAngles({0, CamBase->EulerAngles().y + yaw, 0});
    const float tilt = Math::DeltaAngle(0, CamFocus->LocalEulerAngles().x) + pitch;
    CamFocus->SetLocalEulerAngles({Math::Clamp(tilt, PitchMin, PitchMax), 0, 0});
}

void SuperCamera::Pan(Vector2 step) {
    const Vector3 moved = CamBase->Position() + CamBase->DirectionToWorld({step.x, 0, step.y});
    CamBase->SetPosition(
        {Math::Clamp(moved.x, LimitLeft, LimitRight), moved.y, Math::Clamp(moved.z, LimitBottom, LimitTop)});
}

} // namespace Orvane
