#pragma once

#include "control/input/mobile/BaseMobileInputControl.h"
#include "control/input/mobile/HeldPointer.h"

namespace Orvane::Engine {
class UiRect;
}

namespace Orvane {

/// An on-screen stick that feeds two axes, and may hold named buttons while it is touched.
class MobileMovementJoystick : public BaseMobileInputControl, public Engine::IDragListener {
public:
    /// Whether the axes tell how far the finger is from where it started, or how fast it moves.
    enum class EMode { Default, SwipeArea };

    /// How far the handle goes, in pixels.
    int movementRange = 150;
    /// The handle starts from its resting place, and not from under the finger.
    bool fixControllerPosition = false;
    bool useAxisX = true;
    bool useAxisY = true;
    std::string axisXName = "Horizontal";
    std::string axisYName = "Vertical";
    EMode mode = EMode::Default;
    bool interactable = true;
    bool setAsLastSiblingOnDrag = false;
    bool hideWhileIdle = false;
    // In Default mode.
    float axisXScale = 1;
    float axisYScale = 1;
    // In SwipeArea mode.
    float xSensitivity = 1;
    float ySensitivity = 1;
    bool useButtons = false;
    std::vector<std::string> buttonKeyNames;
    /// The ring, which stays where the handle starts.
    Ref<Engine::UiRect> controllerBackground;
    float backgroundAlphaWhileIdling = 1;
    float backgroundAlphaWhileMoving = 1;
    Ref<Engine::UiRect> controllerHandler;
    float handlerAlphaWhileIdling = 1;
    float handlerAlphaWhileMoving = 1;
    Event<> onPointerDown;
    Event<> onPointerUp;

    static void Describe(TypeBuilder<MobileMovementJoystick>& type);

    bool IsDragging() const { return _pointer && interactable; }
    /// Where the finger is, or was last.
    Vector2 CurrentPosition() const { return _currentPosition; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    bool WaitsForDragThreshold() const override { return false; }
    void OnDrag(const Engine::PointerEvent& event) override;

protected:
    float GetAlphaByCurrentState() const override { return hideWhileIdle && !_pointer ? 0 : 1; }
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    void FeedButtons(bool isDown) const;
    void FeedAxes(Vector2 axes) const;
    void ShowParts();

    std::optional<HeldPointer> _pointer;
    Vector2 _currentPosition;
    /// On the screen.
    Vector2 _startDragPosition;
    // Anchored positions.
    Vector2 _restingHandle;
    Vector2 _restingBackground;
    /// Set while it stands in front of its siblings.
    std::optional<int> _defaultSiblingIndex;
};

} // namespace Orvane
