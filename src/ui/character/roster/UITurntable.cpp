/*
 * Rotates a target by one stored angle, which the frame update and dragging both change through
 * Turn. The angle is applied on top of the rotation that the target had when it was first
 * captured.
 */
#include "ui/character/roster/UITurntable.h"

#include "engine/graphics/Screen.h"

namespace Orvane {

void UITurntable::Describe(TypeBuilder<UITurntable>& type) {
    type.Field("target", &UITurntable::target);
    type.Field("degreesPerSecond", &UITurntable::degreesPerSecond);
    type.Field("degreesPerScreen", &UITurntable::degreesPerScreen);
    type.Operation("FaceFront", &UITurntable::FaceFront);
}

void UITurntable::OnEnable() {
    // Captured once only: on a later enable the target may still stand turned by the last angle,
    // which would then become its front.
    if (target && !_front)
        _front = target->LocalRotation();
    FaceFront();
}

void UITurntable::FaceFront() {
    _degrees = 0;
    Turn(0);
}

void UITurntable::OnDrag(const PointerEvent& event) {
    const float height = static_cast<float>(std::max(Engine::Screen::Height(), 1));
    Turn(-event.delta.x / height * degreesPerScreen);
}

void UITurntable::Update() {
    if (!_isDragged)
        Turn(degreesPerSecond * Time::DeltaTime());
}

void UITurntable::Turn(float degrees) {
    // Wraps the angle, so 350 plus 20 gives 10. The remainder keeps its sign, so dragging the
    // other way can leave it negative.
    _degrees = std::fmod(_degrees + degrees, 360.0f);
    if (target)
        target->SetLocalRotation(_front.value_or(Quaternion{}) * Math::Euler({0, _degrees, 0}));
}

} // namespace Orvane
