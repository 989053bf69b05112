/*
 * Provides what the gesture areas share, and an area that turns one finger's movement into two
 * axes. A free finger is taken on press and followed through drags; Update feeds its travel, and
 * Release writes zeros once the finger lifts or the area is disabled.
 */
#include "control/input/mobile/MobileSwipeArea.h"

#include "control/input/InputManager.h"
#include "engine/widgets/graphics/Graphic.h"

namespace Orvane {

void BaseMobileGestureArea::Describe(TypeBuilder<BaseMobileGestureArea>& type) {
    type.Order(AXIS_WRITER_ORDER);
    type.Field("interactable", &BaseMobileGestureArea::interactable);
}

void BaseMobileGestureArea::OnCreate() {
    // Makes the graphic a pointer target, so that presses on it can reach this component.
    if (auto* graphic = GetComponent<Engine::Graphic>())
        graphic->SetPointerTarget(true);
}

bool BaseMobileGestureArea::IsTakenElsewhere(const Engine::PointerEvent& event) const {
    // A finger without an entry is free, and so is one entered under this very object.
    const SceneObject* taker = ValueOr(InputManager::touchedPointerIds, event.pointerId);
    return taker && taker != &Owner();
}

void MobileSwipeArea::Describe(TypeBuilder<MobileSwipeArea>& type) {
    type.Base<BaseMobileGestureArea>();
    type.Field("useAxisX", &MobileSwipeArea::useAxisX);
    type.Field("useAxisY", &MobileSwipeArea::useAxisY);
    type.Field("axisXName", &MobileSwipeArea::axisXName);
    type.Field("axisYName", &MobileSwipeArea::axisYName);
    type.Field("xSensitivity", &MobileSwipeArea::xSensitivity);
    type.Field("ySensitivity", &MobileSwipeArea::ySensitivity);
}

void MobileSwipeArea::OnPointerDown(const Engine::PointerEvent& event) {
    if (!_pointer && !IsTakenElsewhere(event))
        _pointer.emplace(event);
}

void MobileSwipeArea::OnDrag(const Engine::PointerEvent& event) {
    if (_pointer)
        _pointer->Follow(event);
}

void MobileSwipeArea::OnPointerUp(const Engine::PointerEvent& event) {
    if (_pointer && _pointer->id == event.pointerId)
        Release();
}

void MobileSwipeArea::Update() {
    if (!_pointer)
        return;
    const Vector2 travel = _pointer->TakeTravel();
    Feed(interactable ? travel : Vector2());
    // A finger that has not moved is a tap, which is meant for the world behind.
    _hasMoved |= travel != Vector2();
    // The flag stays set until Release, so a finger that pauses after moving still counts as
    // dragging.
    if (_hasMoved)
        InputManager::UpdateMobileInputDragging();
}

void MobileSwipeArea::Release() {
    _hasMoved = false;
    // Zeros are written only if a finger was held, so disabling an idle area does not disturb the
    // axes.
    if (std::exchange(_pointer, std::nullopt))
        Feed({});
}

void MobileSwipeArea::Feed(Vector2 travel) const {
    if (useAxisX)
        InputManager::SetAxis(axisXName, FingerTravelToAxis(travel.x, xSensitivity));
    if (useAxisY)
        InputManager::SetAxis(axisYName, FingerTravelToAxis(travel.y, ySensitivity));
}

} // namespace Orvane
