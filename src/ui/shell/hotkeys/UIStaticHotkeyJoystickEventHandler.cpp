/*
 * Lets a tap on a hotkey slot either begin an aim or use the slot directly. It registers as a
 * joystick handler that reports no drag, so UICharacterHotkeys steps it under mobile input without
 * it blocking other aims.
 */
#include "ui/shell/hotkeys/UIStaticHotkeyJoystickEventHandler.h"

#include "control/input/InputManager.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"

namespace Orvane {

void UIStaticHotkeyJoystickEventHandler::Describe(TypeBuilder<UIStaticHotkeyJoystickEventHandler>& type) {
    type.Operation("OnClickUse", &UIStaticHotkeyJoystickEventHandler::OnClickUse);
}

bool UIStaticHotkeyJoystickEventHandler::Interactable() const {
    return _uiCharacterHotkey && _uiCharacterHotkey->IsAssigned();
}

void UIStaticHotkeyJoystickEventHandler::OnStart() {
    _uiCharacterHotkey = GetComponent<UICharacterHotkey>();
    UICharacterHotkeys::RegisterHotkeyJoystick(*this);
}

void UIStaticHotkeyJoystickEventHandler::OnDestroy() {
    UICharacterHotkeys::UnregisterHotkeyJoystick(*this);
}

void UIStaticHotkeyJoystickEventHandler::OnClickUse() {
    UICharacterHotkey* slot = _uiCharacterHotkey;
    if (!slot)
        return;
    if (slot->HasCustomAimControls()) {
        UICharacterHotkeys::SetUsingHotkey(slot);
        return;
    }
    // An aim still running on some slot is cancelled first, so it does not stay open behind this
    // immediate use.
    UICharacterHotkeys::SetUsingHotkey(nullptr);
    slot->OnClickUse();
}

void UIStaticHotkeyJoystickEventHandler::UpdateEvent() {
    UICharacterHotkey* slot = _uiCharacterHotkey;
    // Every registered handler is stepped, so those whose slot is not being aimed must ignore the
    // button release.
    if (!slot || UICharacterHotkeys::UsingHotkey() != slot)
        return;
    _aimPosition = slot->UpdateAimControls(Vector2(0, 0));
    if (InputManager::GetButtonUp("Fire1"))
        UICharacterHotkeys::FinishHotkeyAimControls(false);
}

} // namespace Orvane
