/*
 * Turns one held finger into axis values, moves the handle and ring to match, and can hold named
 * buttons down meanwhile. A press fills _pointer, drags update it, Update turns it into axes, and
 * Release undoes the press when that finger lifts or the control is disabled. OnStart has to
 * record the resting places first, since Release moves the parts back to them. The finger is also
 * entered in InputManager::touchedPointerIds, which the gesture areas consult before they take a
 * finger.
 */
#include "control/input/mobile/MobileMovementJoystick.h"

#include "control/input/InputManager.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "engine/widgets/layout/UiRect.h"

namespace Orvane {
namespace {

/// Returns where the part rests.
Vector2 CenterPart(Engine::UiRect* part) {
    if (!part)
        return {};
    // The anchor is set before the position is read, so the value belongs to the centered anchor,
    // under which Release writes it back.
    part->SetAnchor(Engine::Anchor::Center);
    return part->AnchoredPosition();
}

void FadePart(Engine::UiRect* part, float opacity) {
    if (auto* group = part ? part->GetComponent<Engine::OpacityGroup>() : nullptr)
        group->SetOpacity(opacity);
}

} // namespace

void MobileMovementJoystick::Describe(TypeBuilder<MobileMovementJoystick>& type) {
    type.Order(AXIS_WRITER_ORDER);
    type.Field("movementRange", &MobileMovementJoystick::movementRange);
    type.Field("fixControllerPosition", &MobileMovementJoystick::fixControllerPosition);
    type.Field("useAxisX", &MobileMovementJoystick::useAxisX);
    type.Field("useAxisY", &MobileMovementJoystick::useAxisY);
    type.Field("axisXName", &MobileMovementJoystick::axisXName);
    type.Field("axisYName", &MobileMovementJoystick::axisYName);
    type.Field("mode", &MobileMovementJoystick::mode);
    type.Field("interactable", &MobileMovementJoystick::interactable);
    type.Field("setAsLastSiblingOnDrag", &MobileMovementJoystick::setAsLastSiblingOnDrag);
    type.Field("hideWhileIdle", &MobileMovementJoystick::hideWhileIdle);
    type.Field("axisXScale", &MobileMovementJoystick::axisXScale);
    type.Field("axisYScale", &MobileMovementJoystick::axisYScale);
    type.Field("xSensitivity", &MobileMovementJoystick::xSensitivity);
    type.Field("ySensitivity", &MobileMovementJoystick::ySensitivity);
    type.Field("useButtons", &MobileMovementJoystick::useButtons);
    type.Field("buttonKeyNames", &MobileMovementJoystick::buttonKeyNames);
    type.Field("controllerBackground", &MobileMovementJoystick::controllerBackground);
    type.Field("backgroundAlphaWhileIdling", &MobileMovementJoystick::backgroundAlphaWhileIdling);
    type.Field("backgroundAlphaWhileMoving", &MobileMovementJoystick::backgroundAlphaWhileMoving);
    type.Field("controllerHandler", &MobileMovementJoystick::controllerHandler);
    type.Field("handlerAlphaWhileIdling", &MobileMovementJoystick::handlerAlphaWhileIdling);
    type.Field("handlerAlphaWhileMoving", &MobileMovementJoystick::handlerAlphaWhileMoving);
    type.Field("onPointerDown", &MobileMovementJoystick::onPointerDown);
    type.Field("onPointerUp", &MobileMovementJoystick::onPointerUp);
}

void MobileMovementJoystick::OnStart() {
    BaseMobileInputControl::OnStart();
    // If both were one object, moving the ring would move the whole control, so the reference is
    // dropped before CenterPart can re-anchor it.
    if (controllerBackground && &controllerBackground->Owner() == &Owner()) {
        controllerBackground = nullptr;
        Log::Warning("MobileMovementJoystick",
                     "{0} `controllerBackground` must not the same game object with this component", Owner().Path());
    }
    _restingHandle = CenterPart(controllerHandler);
    _restingBackground = CenterPart(controllerBackground);
    ShowParts();
}

void MobileMovementJoystick::OnPointerDown(const Engine::PointerEvent& event) {
    // A second finger is ignored while one is held. Turning interactable off blocks new presses
    // but does not drop the held finger.
    if (!interactable || _pointer)
        return;
    _pointer.emplace(event);
    InputManager::touchedPointerIds[event.pointerId] = &Owner();
    FeedButtons(true);
    onPointerDown.Raise();
    if (setAsLastSiblingOnDrag) {
        _defaultSiblingIndex = Owner().SiblingIndex();
        Owner().MoveToLastSibling();
    }

    // Read before the ring is moved, because a handle placed under the ring would move along with
    // it.
    const Vector2 resting = controllerHandler ? Vector2(controllerHandler->Owner().Position()) : event.position;
    // With the handle resting at (200, 200) and a press at (230, 180), a free stick starts at the
    // finger and the ring shifts by (30, -20). A fixed one starts at (200, 200), the ring stays,
    // and a still finger already gives an offset of (30, -20).
    _startDragPosition = fixControllerPosition ? resting : event.position;
    if (controllerBackground) {
        SceneObject& ring = controllerBackground->Owner();
        ring.SetPosition(ring.Position() + Vector3(_startDragPosition - resting, 0));
    }
    ShowParts();
}

void MobileMovementJoystick::OnDrag(const Engine::PointerEvent& event) {
    if (_pointer)
        _pointer->Follow(event);
}

void MobileMovementJoystick::Update() {
    if (!_pointer) {
        // Not in Release, which may run while the parent is switching its children off.
        if (const std::optional<int> index = std::exchange(_defaultSiblingIndex, std::nullopt))
            Owner().SetSiblingIndex(*index);
        return;
    }

    _currentPosition = _pointer->position;
    // At least 1, because the offset is divided by it below.
    const float range = static_cast<float>(std::max(movementRange, 1));
    // Clamping the length keeps the direction. With a range of 150, a finger 300 pixels to the
    // right gives (150, 0) and an axis of 1 times axisXScale; 75 pixels give 0.5 times it.
    const Vector2 offset = Math::ClampLength(_currentPosition - _startDragPosition, range);
    if (controllerHandler)
        controllerHandler->Owner().SetPosition({_startDragPosition + offset, 0});

    const Vector2 travel = _pointer->TakeTravel();
    // Switched off in mid-touch, the stick still follows the finger but writes zeros, so the axes
    // do not keep their last value.
    if (!interactable)
        FeedAxes({});
    else if (mode == EMode::SwipeArea)
        FeedAxes({FingerTravelToAxis(travel.x, xSensitivity), FingerTravelToAxis(travel.y, ySensitivity)});
    else
        FeedAxes(offset / range * Vector2(axisXScale, axisYScale));
    InputManager::UpdateMobileInputDragging();
}

void MobileMovementJoystick::OnPointerUp(const Engine::PointerEvent& event) {
    if (!_pointer || _pointer->id != event.pointerId)
        return;
    // Releasing first means that listeners find IsDragging false.
    Release();
    onPointerUp.Raise();
}

void MobileMovementJoystick::OnDisable() {
    // Release reads the held pointer, so it must not run without one. onPointerUp is not raised on
    // this path.
    if (_pointer)
        Release();
}

void MobileMovementJoystick::Release() {
    // The id is needed here, so the reset comes after; ShowParts comes after the reset, because it
    // picks the idle opacity from the empty pointer.
    InputManager::touchedPointerIds.erase(_pointer->id);
    _pointer.reset();
    FeedButtons(false);
    FeedAxes({});
    if (controllerBackground)
        controllerBackground->SetAnchoredPosition(_restingBackground);
    if (controllerHandler)
        controllerHandler->SetAnchoredPosition(_restingHandle);
    ShowParts();
}

void MobileMovementJoystick::FeedButtons(bool isDown) const {
    if (useButtons)
        std::ranges::for_each(buttonKeyNames, isDown ? InputManager::SetButtonDown : InputManager::SetButtonUp);
}

void MobileMovementJoystick::FeedAxes(Vector2 axes) const {
    if (useAxisX)
        InputManager::SetAxis(axisXName, axes.x);
    if (useAxisY)
        InputManager::SetAxis(axisYName, axes.y);
}

void MobileMovementJoystick::ShowParts() {
    FadePart(controllerBackground, _pointer ? backgroundAlphaWhileMoving : backgroundAlphaWhileIdling);
    FadePart(controllerHandler, _pointer ? handlerAlphaWhileMoving : handlerAlphaWhileIdling);
    ShowState();
}

} // namespace Orvane
