#pragma once

#include "ui/shell/UIVocabulary.h"
#include "ui/shell/hotkeys/IHotkeyJoystickEventHandler.h"

namespace Orvane {

class MobileMovementJoystick;

/// Gives a hotkey slot its own aim stick on a touch screen. Dragging it aims the slot, and letting go uses it, unless
/// the finger is over the bar's cancel area.
class UICharacterHotkeyJoystickEventHandler : public Component, public IHotkeyJoystickEventHandler {
public:
    static constexpr std::string_view HOTKEY_AXIS_X = "HotkeyAxisX";
    static constexpr std::string_view HOTKEY_AXIS_Y = "HotkeyAxisY";

    static void Describe(TypeBuilder<UICharacterHotkeyJoystickEventHandler>& type);

    UICharacterHotkey* GetUICharacterHotkey() const override { return _uiCharacterHotkey; }
    bool Interactable() const override;
    bool IsDragging() const override { return _isDragging; }
    AimPosition GetAimPosition() const override { return _aimPosition; }
    void UpdateEvent() override;

    MobileMovementJoystick* Joystick() const { return _joystick; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<UICharacterHotkey> _uiCharacterHotkey;
    Ref<MobileMovementJoystick> _joystick;
    Ref<UiRect> _hotkeyCancelArea;
    std::string _hotkeyAxisNameX;
    std::string _hotkeyAxisNameY;
    Vector2 _hotkeyAxes;
    bool _hotkeyCancel = false;
    bool _isDragging = false;
    AimPosition _aimPosition;
};

} // namespace Orvane
