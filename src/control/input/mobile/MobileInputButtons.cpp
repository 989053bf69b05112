/*
 * Turns touches on on-screen buttons into presses of a named button or a key in the InputManager.
 * A touch or a simulated click sets the pressed flag, feeds the InputManager, raises the matching
 * event and then refreshes the opacity. The named button also claims one finger, which stays
 * listed in the shared touchedPointerIds until it lifts or the button is disabled.
 */
#include "control/input/mobile/MobileInputButtons.h"

#include "control/input/InputManager.h"

namespace Orvane {

void BaseMobileInputButton::Describe(TypeBuilder<BaseMobileInputButton>& type) {
    type.Field("alphaWhileIdling", &BaseMobileInputButton::alphaWhileIdling);
    type.Field("alphaWhilePressing", &BaseMobileInputButton::alphaWhilePressing);
    type.Field("onPointerDown", &BaseMobileInputButton::onPointerDown);
    type.Field("onPointerUp", &BaseMobileInputButton::onPointerUp);
    type.Operation("SimulateClick", &BaseMobileInputButton::SimulateClick);
}

void BaseMobileInputButton::SetPressed(bool isPressed) {
    _isPressed = isPressed;
    Feed(isPressed);
    (isPressed ? onPointerDown : onPointerUp).Raise();
    ShowState();
}

Task<> BaseMobileInputButton::ClickRoutine() {
    SetPressed(true);
    // Without this wait, down and up would be fed in the same frame.
    co_await NextFrame();
    SetPressed(false);
}

void BaseMobileInputButton::OnDisable() {
    // Feeds the release only if a press was open. onPointerUp is not raised on this path.
    if (std::exchange(_isPressed, false))
        Feed(false);
    ShowState();
}

void MobileInputButton::Describe(TypeBuilder<MobileInputButton>& type) {
    type.Base<BaseMobileInputButton>();
    type.Field("keyName", &MobileInputButton::keyName);
    type.Shorthand("keyName");
    type.Field("interactable", &MobileInputButton::interactable);
}

void MobileInputButton::OnPointerDown(const Engine::PointerEvent& event) {
    if (!interactable || _pointerId)
        return;
    _pointerId = event.pointerId;
    InputManager::touchedPointerIds[event.pointerId] = &Owner();
    BaseMobileInputButton::OnPointerDown(event);
}

void MobileInputButton::OnPointerUp(const Engine::PointerEvent& event) {
    // While finger 1 holds the button, the lifting of finger 2 changes nothing.
    if (_pointerId && _pointerId != event.pointerId)
        return;
    ReleasePointer();
    BaseMobileInputButton::OnPointerUp(event);
}

void MobileInputButton::OnDisable() {
    // A claim left behind would make OnPointerDown refuse new touches after the button is enabled
    // again.
    ReleasePointer();
    BaseMobileInputButton::OnDisable();
}

void MobileInputButton::ReleasePointer() {
    // The exchange empties the claim, so a second call erases nothing.
    if (const std::optional<int> pointerId = std::exchange(_pointerId, std::nullopt))
        InputManager::touchedPointerIds.erase(*pointerId);
}

void MobileInputButton::Feed(bool isDown) {
    (isDown ? InputManager::SetButtonDown : InputManager::SetButtonUp)(keyName);
}

void MobileInputButtonByKeyCode::Describe(TypeBuilder<MobileInputButtonByKeyCode>& type) {
    type.Base<BaseMobileInputButton>();
    type.Field("keyCode", &MobileInputButtonByKeyCode::keyCode);
}

void MobileInputButtonByKeyCode::Feed(bool isDown) {
    (isDown ? InputManager::SetKeyDown : InputManager::SetKeyUp)(keyCode);
}

} // namespace Orvane
