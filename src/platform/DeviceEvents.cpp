/*
 * Drains SDL's event queue and turns what it finds into the engine's own input events, which go to
 * Input::Feed. PumpDeviceEvents hands each queued event to Translate, which picks a handler by
 * event type; types it does not list are dropped. Pointer positions leave here in pixels counted
 * from the bottom left, while SDL counts from the top, so the mouse and touch code flips y.
 * Nothing is remembered between events except the controllers that SDL holds open.
 */
#include "platform/DeviceEvents.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "platform/Window.h"

namespace Orvane::Engine::Platform {

namespace {

// Codes are cast straight from SDL's numbers without a table. These checks pin sample entries, so
// that renumbering an enum fails to compile instead of mixing up keys.
static_assert(int(KeyCode::A) == SDL_SCANCODE_A && int(KeyCode::KeypadPeriod) == SDL_SCANCODE_KP_PERIOD &&
              int(KeyCode::RightCommand) == SDL_SCANCODE_RGUI);
static_assert(int(KeyCode::GamepadRight) - int(KeyCode::GamepadSouth) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

void FeedKey(const SDL_KeyboardEvent& event) {
    // A phone's back button does what Escape does.
    const SDL_Scancode code =
        event.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : event.keysym.scancode;
    // Codes above the right GUI key, such as media keys, are dropped. The phone's back button lies
    // above that limit too, so it has to be mapped before this test.
    if (code <= SDL_SCANCODE_RGUI)
        Input::Feed(KeyEvent{KeyCode(code), event.state == SDL_PRESSED, event.repeat != 0});
}

// Takes points from the top left. The half aims at the middle of a point: at scale 2 in a window
// 1440 pixels high, (10, 10) becomes (21, 21) from the top and (21, 1419) from the bottom.
void FeedMouseMove(const Window& window, Vector2 position, Vector2 delta) {
    const float scale = window.PixelsPerPoint();
    const Vector2 fromTop = (position + 0.5f) * scale;
    Input::Feed(MouseMoveEvent{{fromTop.x, float(window.Size().y) - fromTop.y}, Vector2(delta.x, -delta.y) * scale});
}

void FeedMouseButton(const Window& window, const SDL_MouseButtonEvent& event) {
    // Indexed by SDL's button number, which starts at 1 for the left button, so slot 0 is only a
    // filler.
    constexpr KeyCode KEYS[] = {KeyCode::None,       KeyCode::MouseLeft, KeyCode::MouseMiddle,
                                KeyCode::MouseRight, KeyCode::MouseBack, KeyCode::MouseForward};
    // A window that opens under the pointer is clicked before it has heard of any motion.
    FeedMouseMove(window, {event.x, event.y}, {});
    if (event.button < std::size(KEYS))
        Input::Feed(KeyEvent{KEYS[event.button], event.state == SDL_PRESSED});
}

void FeedTouch(const Window& window, const SDL_TouchFingerEvent& event) {
    // Skips trackpads, whose fingers do not point at places on the screen. A device of unknown
    // type is below this limit and still counts.
    if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT)
        return;
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    // SDL gives fingers as fractions of the window: (0.25, 0.25) in 1280 by 720 becomes (320,
    // 540).
    Input::Feed(TouchEvent{event.fingerId, phase, Vector2(event.x, 1 - event.y) * Vector2(window.Size())});
}

void FeedGamepadButton(const SDL_ControllerButtonEvent& event) {
    if (event.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        Input::Feed(KeyEvent{KeyCode(int(KeyCode::GamepadSouth) + event.button), event.state == SDL_PRESSED});
}

void FeedGamepadAxis(const SDL_ControllerAxisEvent& event) {
    const auto axis = GamepadAxis(event.axis);
    // The raw range is -32768 to 32767, so the lowest value would come out just under -1 without
    // the limit.
    const float value = std::max(float(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
    // SDL counts a stick pushed down as positive. Triggers and the x axes keep their sign.
    const bool pointsDown = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
    Input::Feed(GamepadAxisEvent{axis, pointsDown ? -value : value});
}

// The event's number is a device index when a controller is added but an instance id when one is
// removed, hence the two different lookups.
void FeedGamepadChange(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        SDL_GameControllerOpen(event.which);
    else
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.which));
    // Counted afresh each time, leaving out joysticks that SDL has no gamepad mapping for.
    int count = 0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        count += SDL_IsGameController(i);
    Input::Feed(GamepadCountEvent{count});
}

void Translate(const Window& window, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return Application::Quit();
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Input::Feed(FocusLostEvent{});
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return FeedKey(event.key);
    case SDL_TEXTINPUT:
        return Input::Feed(TextEvent{event.text.text});
    case SDL_MOUSEMOTION:
        return FeedMouseMove(window, {event.motion.x, event.motion.y}, {event.motion.xrel, event.motion.yrel});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return FeedMouseButton(window, event.button);
    case SDL_MOUSEWHEEL:
        return Input::Feed(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return FeedTouch(window, event.tfinger);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return FeedGamepadButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
        return FeedGamepadAxis(event.caxis);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        return FeedGamepadChange(event.cdevice);
    }
}

} // namespace

void PumpDeviceEvents(const Window& window) {
    for (SDL_Event event; SDL_PollEvent(&event);)
        Translate(window, event);
}

} // namespace Orvane::Engine::Platform
