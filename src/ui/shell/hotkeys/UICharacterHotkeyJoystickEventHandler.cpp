/*
 * Drives one aim stick for the hotkey slot on the same object. OnStart copies the bar's stick
 * template and registers with UICharacterHotkeys, which then calls UpdateEvent on each of its
 * updates under mobile input. UpdateEvent compares its own drag flag with that of the stick to
 * detect the start and the end of a drag, and reports both to the shared aim state.
 */
#include "ui/shell/hotkeys/UICharacterHotkeyJoystickEventHandler.h"

#include "control/input/InputManager.h"
#include "control/input/mobile/MobileMovementJoystick.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"

namespace Orvane {

void UICharacterHotkeyJoystickEventHandler::Describe(TypeBuilder<UICharacterHotkeyJoystickEventHandler>&) {}

bool UICharacterHotkeyJoystickEventHandler::Interactable() const {
    return _uiCharacterHotkey && _uiCharacterHotkey->IsAssigned();
}

void UICharacterHotkeyJoystickEventHandler::OnStart() {
    _uiCharacterHotkey = GetComponent<UICharacterHotkey>();
    UICharacterHotkey* slot = _uiCharacterHotkey;
    UICharacterHotkeys* bar = slot ? slot->Bar() : nullptr;
    if (!bar)
        return;
    if (const MobileMovementJoystick* prefab = bar->hotkeyAimJoyStickPrefab) {
        // Beside the slot, not inside it, so that the slot's own layout leaves it alone.
        _joystick = Instantiate(*prefab, Owner().Parent());
        _joystick->Owner().SetActive(true);
        _joystick->Owner().SetLocalPosition(Owner().LocalPosition());
        // The hotkey id keeps the axes of different hotkeys apart: the stick for id "3" writes to
        // "HotkeyAxisX_3" and "HotkeyAxisY_3", which UpdateEvent reads back.
        _hotkeyAxisNameX = fmt::format("{}_{}", HOTKEY_AXIS_X, slot->HotkeyId());
        _hotkeyAxisNameY = fmt::format("{}_{}", HOTKEY_AXIS_Y, slot->HotkeyId());
        _joystick->axisXName = _hotkeyAxisNameX;
        _joystick->axisYName = _hotkeyAxisNameY;
        _joystick->interactable = true;
        _joystick->setAsLastSiblingOnDrag = true;
        _joystick->hideWhileIdle = true;
    }
    UICharacterHotkeys::RegisterHotkeyJoystick(*this);
    if (SceneObject* cancelArea = bar->hotkeyCancelArea)
        _hotkeyCancelArea = cancelArea->GetComponent<UiRect>();
}

void UICharacterHotkeyJoystickEventHandler::OnDestroy() {
    // A joystick that goes in mid-drag must not keep every other aim blocked.
    _isDragging = false;
    // The stick is a sibling of the slot and would outlive it, so it is destroyed explicitly after
    // the handler has left the shared list.
    UICharacterHotkeys::UnregisterHotkeyJoystick(*this);
    if (MobileMovementJoystick* joystick = _joystick)
        Destroy(&joystick->Owner());
}

void UICharacterHotkeyJoystickEventHandler::UpdateEvent() {
    UICharacterHotkey* slot = _uiCharacterHotkey;
    MobileMovementJoystick* joystick = _joystick;
    if (!slot || !joystick)
        return;
    joystick->Owner().SetLocalPosition(slot->Owner().LocalPosition());
    joystick->interactable = slot->IsAssigned();

    // The aim must be claimed before the flag is set. SetUsingHotkey does nothing while a
    // registered handler reports a drag, and with the flag already set this handler would block
    // itself.
    if (!_isDragging && joystick->IsDragging()) {
        UICharacterHotkeys::SetUsingHotkey(slot);
        _isDragging = true;
    }
    // Another stick may have kept the aim, or something else may have taken it. Dropping the flag
    // lets a finger that is still dragging claim the aim on a later update.
    if (UICharacterHotkeys::UsingHotkey() != slot) {
        _isDragging = false;
        return;
    }

    _hotkeyAxes =
        Vector2(InputManager::GetAxis(_hotkeyAxisNameX, false), InputManager::GetAxis(_hotkeyAxisNameY, false));
    // Recomputed on each update that gets this far, including the one that sees the release, so
    // sliding off the cancel area again revokes the cancel.
    _hotkeyCancel = false;
    if (UiRect* cancelArea = _hotkeyCancelArea) {
        const Vector2 point = joystick->CurrentPosition();
        _hotkeyCancel = cancelArea->LocalRect().Contains(cancelArea->ScreenToLocal(point));
    }

    if (_isDragging && joystick->IsDragging()) {
        _aimPosition = slot->UpdateAimControls(_hotkeyAxes);
    } else if (_isDragging) {
        // No new aim is computed on release; the use gets the position that UpdateJoysticks stored
        // after the previous step.
        UICharacterHotkeys::FinishHotkeyAimControls(_hotkeyCancel);
        _isDragging = false;
    }
}

} // namespace Orvane
