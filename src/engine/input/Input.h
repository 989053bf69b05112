#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace Orvane::Engine {

class InputBindings;

/// A finger on the screen. It is listed from the frame in which it begins to the one in which it ends.
struct Touch {
    /// The lowest number from 0 that no other finger had when this one came down.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;
};

/// What the player is doing with keys, mouse, fingers and gamepads. Every answer holds for a whole frame, and
/// all of it is forgotten when the world is reset.
namespace Input {

bool IsHeld(KeyCode key);
/// A tap shorter than a frame is both pressed and released in that frame.
bool WasPressed(KeyCode key);
bool WasReleased(KeyCode key);
/// Pressed, or repeating because it is held.
bool WasTyped(KeyCode key);
bool WasAnyKeyPressed();
bool IsShiftHeld();
/// Control or command.
bool IsControlHeld();

/// In screen pixels from the bottom left.
Vector2 MousePosition();
Vector2 MouseDelta();
Vector2 WheelDelta();

/// Touches never double as a mouse.
std::span<const Touch> Touches();

int GamepadCount();
/// As the device gives it, with no dead zone.
float GamepadValue(GamepadAxis axis);

/// Named buttons and axes come from the bindings. An unknown name reads as false or 0.
bool IsButtonHeld(std::string_view name);
bool WasButtonPressed(std::string_view name);
bool WasButtonReleased(std::string_view name);
/// Keys ease it between 0 and ±1.
float Axis(std::string_view name);
/// Keys give -1, 0 or 1.
float RawAxis(std::string_view name);
/// Replaces the bindings, which otherwise are the asset "input/bindings".
void SetBindings(const InputBindings& bindings);

/// This frame's events, for whoever needs their order.
std::span<const InputEvent> Events();
/// The characters typed this frame.
const std::string& TypedText();

/// While it is on, typing produces text and a phone shows its keyboard.
void SetTextEntry(bool on);
bool IsTextEntryOn();

/// A locked cursor is hidden and stays in the middle of the screen.
void SetCursorLocked(bool locked);
bool IsCursorLocked();
void SetCursorVisible(bool visible);
bool IsCursorVisible();

/// Queues an event for the next frame. The window does this, and so do tests.
void Feed(InputEvent event);

} // namespace Input
} // namespace Orvane::Engine
