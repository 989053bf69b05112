#pragma once

#include "control/input/mobile/BaseMobileInputControl.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

/// Latches something in the InputManager: each touch switches it. One that starts on feeds nothing until it is changed.
class BaseMobileInputToggle : public BaseMobileInputControl {
public:
    float alphaWhileOff = 0.75f;
    float alphaWhileOn = 1;
    Event<bool> onToggle;

    static void Describe(TypeBuilder<BaseMobileInputToggle>& type);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    float GetAlphaByCurrentState() const override { return _isOn ? alphaWhileOn : alphaWhileOff; }

    void OnPointerDown(const Engine::PointerEvent& event) override { SetIsOn(!_isOn); }

protected:
    virtual void OnToggle(bool isOn) = 0;

private:
    bool _isOn = false;
};

/// Latches a named button.
class MobileInputToggle : public BaseMobileInputToggle {
public:
    std::string keyName;

    static void Describe(TypeBuilder<MobileInputToggle>& type);

protected:
    void OnToggle(bool isOn) override;
};

/// Latches a key.
class MobileInputToggleByKeyCode : public BaseMobileInputToggle {
public:
    Engine::KeyCode keyCode = Engine::KeyCode::None;

    static void Describe(TypeBuilder<MobileInputToggleByKeyCode>& type);

protected:
    void OnToggle(bool isOn) override;
};

/// Latches an axis. While it is on it overrides every other writer of that axis, as auto-run must the joystick.
class MobileInputToggleAxis : public BaseMobileInputToggle {
public:
    std::string axisName;
    float axisValueWhenOff = 0;
    float axisValueWhileOn = 0;

    static void Describe(TypeBuilder<MobileInputToggleAxis>& type);

protected:
    void OnToggle(bool isOn) override;
    void Update() override;
};

} // namespace Orvane
