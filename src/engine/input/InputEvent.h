#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace Orvane::Engine {

// Positions are screen pixels from the bottom left.

/// A key, mouse button or gamepad button went down or up.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
    /// Sent again because the key is being held, as when editing text.
    bool repeat = false;
};

/// Characters were typed, in UTF-8.
struct TextEvent {
    std::string text;
};

struct MouseMoveEvent {
    Vector2 position;
    /// How far the mouse travelled, also while the cursor is locked in place.
    Vector2 delta;
};

/// In notches; positive is away from the player and to the right.
struct WheelEvent {
    Vector2 delta;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchEvent {
    /// Tells this finger from the others that are down.
    int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

struct GamepadAxisEvent {
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
};

/// A gamepad was plugged in or pulled out. All gamepads act as one.
struct GamepadCountEvent {
    int count = 0;
};

/// The window went to the background and will not hear what is let go, so everything is.
struct FocusLostEvent {};

/// One thing that a device, or a test, reports.
using InputEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, WheelEvent, TouchEvent, GamepadAxisEvent,
                                GamepadCountEvent, FocusLostEvent>;

} // namespace Orvane::Engine
