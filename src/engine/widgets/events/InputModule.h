#pragma once

#include "engine/widgets/events/Pointer.h"

namespace Orvane::Engine {

/// Turns the mouse, touches, keys and gamepads into the events of the EventSystem on its object.
///
/// The arrow keys, the directional pad and the left stick move; Enter and the south button submit; Escape and the
/// east button cancel.
class InputModule : public Component {
public:
    bool IsPointerOverInterface(int pointerId) const;
    /// Handles this frame's input.
    void Process(EventSystem& system);

protected:
    void OnDisable() override;

private:
    void ProcessMouse(EventSystem& system);
    void ProcessTouches(EventSystem& system);
    void ProcessKeys(EventSystem& system);
    /// The direction that is held, in the frames in which it takes a step.
    std::optional<NavigationDirection> NextMove();

    std::array<Pointer, 3> _mouse{Pointer(-1, PointerButton::Left), Pointer(-2, PointerButton::Right),
                                  Pointer(-3, PointerButton::Middle)};
    /// By touch id.
    std::deque<Pointer> _fingers;
    /// A touch screen has no mouse, and the corner where an unmoved one rests must not seem hovered.
    bool _hasMouse = false;
    std::optional<NavigationDirection> _heldDirection;
    double _nextMoveTime = 0;
};

} // namespace Orvane::Engine
