#pragma once

#include "control/input/mobile/BaseMobileInputControl.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

/// Holds something down in the InputManager while it is touched.
class BaseMobileInputButton : public BaseMobileInputControl {
public:
    float alphaWhileIdling = 1;
    float alphaWhilePressing = 0.75f;
    Event<> onPointerDown;
    Event<> onPointerUp;

    static void Describe(TypeBuilder<BaseMobileInputButton>& type);

    /// Presses it for one frame.
    void SimulateClick() { ClickRoutine(); }

    void OnPointerDown(const Engine::PointerEvent& event) override { SetPressed(true); }
    void OnPointerUp(const Engine::PointerEvent& event) override { SetPressed(false); }

protected:
    virtual void Feed(bool isDown) = 0;

    float GetAlphaByCurrentState() const override { return _isPressed ? alphaWhilePressing : alphaWhileIdling; }
    void OnDisable() override;

private:
    void SetPressed(bool isPressed);
    Task<> ClickRoutine();

    bool _isPressed = false;
};

/// Presses a named button. It belongs to the first finger on it until that is lifted.
class MobileInputButton : public BaseMobileInputButton {
public:
    std::string keyName;
    bool interactable = true;

    static void Describe(TypeBuilder<MobileInputButton>& type);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

protected:
    void Feed(bool isDown) override;
    void OnDisable() override;

private:
    void ReleasePointer();

    std::optional<int> _pointerId;
};

/// Presses a key.
class MobileInputButtonByKeyCode : public BaseMobileInputButton {
public:
    Engine::KeyCode keyCode = Engine::KeyCode::None;

    static void Describe(TypeBuilder<MobileInputButtonByKeyCode>& type);

protected:
    void Feed(bool isDown) override;
};

} // namespace Orvane
