#pragma once

#include "gamedata/AimPosition.h"

namespace Orvane {

class UICharacterHotkey;

/// Aims a hotkey slot on a touch screen.
class IHotkeyJoystickEventHandler {
public:
    virtual ~IHotkeyJoystickEventHandler() = default;

    virtual UICharacterHotkey* GetUICharacterHotkey() const = 0;
    virtual bool Interactable() const = 0;
    /// Whether it is driving the running aim, which nothing else can then start or cancel.
    virtual bool IsDragging() const = 0;
    virtual AimPosition GetAimPosition() const = 0;
    /// The bar calls it every frame while input is mobile.
    virtual void UpdateEvent() = 0;
};

} // namespace Orvane
