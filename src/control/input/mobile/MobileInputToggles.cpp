/*
 * Latches a button, key or axis in the InputManager from on-screen toggles. SetIsOn stores the new
 * state, lets the subclass feed it through OnToggle, then raises the event and refreshes the
 * opacity. Buttons and keys are fed once per change, whereas the axis is also written again in
 * each update while on.
 */
#include "control/input/mobile/MobileInputToggles.h"

#include "control/input/InputManager.h"

namespace Orvane {

void BaseMobileInputToggle::Describe(TypeBuilder<BaseMobileInputToggle>& type) {
    type.Field("alphaWhileOff", &BaseMobileInputToggle::alphaWhileOff);
    type.Field("alphaWhileOn", &BaseMobileInputToggle::alphaWhileOn);
    type.Field("isOn", &BaseMobileInputToggle::_isOn);
    type.Field("onToggle", &BaseMobileInputToggle::onToggle);
    type.Operation("SetIsOn", &BaseMobileInputToggle::SetIsOn);
}

void BaseMobileInputToggle::SetIsOn(bool isOn) {
    // Setting the state it already has feeds and raises nothing.
    if (std::exchange(_isOn, isOn) == isOn)
        return;
    OnToggle(isOn);
    onToggle.Raise(isOn);
    ShowState();
}

void MobileInputToggle::Describe(TypeBuilder<MobileInputToggle>& type) {
    type.Base<BaseMobileInputToggle>();
    type.Field("keyName", &MobileInputToggle::keyName);
}

void MobileInputToggle::OnToggle(bool isOn) {
    (isOn ? InputManager::SetButtonDown : InputManager::SetButtonUp)(keyName);
}

void MobileInputToggleByKeyCode::Describe(TypeBuilder<MobileInputToggleByKeyCode>& type) {
    type.Base<BaseMobileInputToggle>();
    type.Field("keyCode", &MobileInputToggleByKeyCode::keyCode);
}

void MobileInputToggleByKeyCode::OnToggle(bool isOn) {
    (isOn ? InputManager::SetKeyDown : InputManager::SetKeyUp)(keyCode);
}

void MobileInputToggleAxis::Describe(TypeBuilder<MobileInputToggleAxis>& type) {
    type.Base<BaseMobileInputToggle>();
    // One step after the ordinary axis writers, at -199 against their -200, so that this value is
    // the one that remains.
    type.Order(AXIS_WRITER_ORDER + 1);
    type.Field("axisName", &MobileInputToggleAxis::axisName);
    type.Field("axisValueWhenOff", &MobileInputToggleAxis::axisValueWhenOff);
    type.Field("axisValueWhileOn", &MobileInputToggleAxis::axisValueWhileOn);
}

void MobileInputToggleAxis::OnToggle(bool isOn) {
    // Switching off writes the off value once; from then on other writers decide the axis.
    InputManager::SetAxis(axisName, isOn ? axisValueWhileOn : axisValueWhenOff);
}

void MobileInputToggleAxis::Update() {
    // Repeated because another writer may have set the axis earlier in the same frame.
    if (IsOn())
        OnToggle(true);
}

} // namespace Orvane
