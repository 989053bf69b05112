#pragma once

#include "ui/shell/UIVocabulary.h"
#include "ui/shell/hotkeys/IHotkeyJoystickEventHandler.h"

namespace Orvane {

/// Touch aim without a stick: tapping a slot that aims starts its aim, and releasing "Fire1" confirms it. Other slots
/// are used at once.
class UIStaticHotkeyJoystickEventHandler : public Component, public IHotkeyJoystickEventHandler {
public:
    static void Describe(TypeBuilder<UIStaticHotkeyJoystickEventHandler>& type);

    UICharacterHotkey* GetUICharacterHotkey() const override { return _uiCharacterHotkey; }
    bool Interactable() const override;
    bool IsDragging() const override { return false; }
    AimPosition GetAimPosition() const override { return _aimPosition; }
    void UpdateEvent() override;

    /// Bound to the slot's tap.
    void OnClickUse();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<UICharacterHotkey> _uiCharacterHotkey;
    AimPosition _aimPosition;
};

} // namespace Orvane
