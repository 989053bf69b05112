/*
 * Answers the game's input questions from one InputSystem, which World::GetSystem supplies. Feed
 * only queues events; during the Input phase Run lets DeviceState take them in, then has
 * NamedControls work out buttons and axes from the result. The free functions read what that pass
 * left behind, so their key, pointer and named answers depend on Run having come first. The text
 * entry and cursor settings are plain flags that Run does not touch, and they change at once.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/NamedControls.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"

namespace Orvane::Engine::Input {

namespace {

struct InputSystem : System {
    DeviceState devices;
    NamedControls controls;
    Ref<const InputBindings> bindings;
    // Stops the lookup after Guard returns false. A lookup that merely finds nothing leaves it
    // false and is repeated next frame. SetBindings still works after a failure, because Run tests
    // the bindings separately.
    bool bindingsFailed = false;
    bool isTextEntryOn = false;
    bool isCursorLocked = false;
    bool isCursorVisible = true;

    void Run(FramePhase phase) override {
        if (phase != FramePhase::Input)
            return;
        devices.Advance();
        // They may arrive late, in a bundle; but a damaged file is reported only once.
        if (!bindings && !bindingsFailed)
            bindingsFailed = !Log::Guard("Input", [this] { bindings = Assets::Find<InputBindings>("input/bindings"); });
        // Devices have to advance first, since the controls are derived from this frame's key sets
        // and deltas. Without bindings, named controls keep their defaults.
        if (bindings)
            controls.Advance(*bindings, devices, Time::UnscaledDeltaTime());
    }
};

InputSystem& State() {
    return World::GetSystem<InputSystem>();
}

DeviceState& Devices() {
    return State().devices;
}

} // namespace

bool IsHeld(KeyCode key) {
    return Devices().held.Has(key);
}

bool WasPressed(KeyCode key) {
    return Devices().pressed.Has(key);
}

bool WasReleased(KeyCode key) {
    return Devices().released.Has(key);
}

bool WasTyped(KeyCode key) {
    return Devices().typed.Has(key);
}

bool WasAnyKeyPressed() {
    return Devices().pressed.Any();
}

bool IsShiftHeld() {
    return IsHeld(KeyCode::LeftShift) || IsHeld(KeyCode::RightShift);
}

bool IsControlHeld() {
    return IsHeld(KeyCode::LeftControl) || IsHeld(KeyCode::RightControl) || IsHeld(KeyCode::LeftCommand) ||
           IsHeld(KeyCode::RightCommand);
}

Vector2 MousePosition() {
    // While locked, the reported position ignores the device: a 1920 by 1080 screen gives (960,
    // 540). MouseDelta still reports movement.
    return IsCursorLocked() ? Vector2(Screen::Size()) / 2.0f : Devices().mousePosition;
}

Vector2 MouseDelta() {
    return Devices().mouseDelta;
}

Vector2 WheelDelta() {
    return Devices().wheelDelta;
}

std::span<const Touch> Touches() {
    return Devices().touches;
}

int GamepadCount() {
    return Devices().gamepadCount;
}

float GamepadValue(GamepadAxis axis) {
    // Throws std::out_of_range for an axis number beyond RightTrigger.
    return Devices().gamepadAxes.at(size_t(axis));
}

bool IsButtonHeld(std::string_view name) {
    return State().controls.ButtonNamed(name).held;
}

bool WasButtonPressed(std::string_view name) {
    return State().controls.ButtonNamed(name).pressed;
}

bool WasButtonReleased(std::string_view name) {
    return State().controls.ButtonNamed(name).released;
}

float Axis(std::string_view name) {
    return State().controls.AxisNamed(name).smoothed;
}

float RawAxis(std::string_view name) {
    return State().controls.AxisNamed(name).raw;
}

void SetBindings(const InputBindings& bindings) {
    State().bindings = &bindings;
    // Drops values kept under the old names, which NamedControls::Advance would never remove.
    // Named controls read as false or 0 until the next Input phase.
    State().controls = {};
}

std::span<const InputEvent> Events() {
    return Devices().events;
}

const std::string& TypedText() {
    return Devices().text;
}

void SetTextEntry(bool on) {
    State().isTextEntryOn = on;
}

bool IsTextEntryOn() {
    return State().isTextEntryOn;
}

void SetCursorLocked(bool locked) {
    State().isCursorLocked = locked;
}

bool IsCursorLocked() {
    return State().isCursorLocked;
}

void SetCursorVisible(bool visible) {
    State().isCursorVisible = visible;
}

bool IsCursorVisible() {
    // Returns the flag alone, so it can be true while the cursor is locked.
    return State().isCursorVisible;
}

void Feed(InputEvent event) {
    Devices().Queue(std::move(event));
}

} // namespace Orvane::Engine::Input
