/*
 * Feeds SDL events and a virtual gamepad to a real window and checks what the engine's input
 * reports after the next frame. Events wait in SDL's queue until Step handles them, so each test
 * pushes or changes a device, steps, and then reads Input. The last test opens a window without a
 * display, in a process of its own.
 */
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "platform/WindowTest.h"

namespace Orvane::Engine {
namespace {

class DeviceEvents : public Testing::WindowTest {
protected:
    // SDL copies the event into its queue, so the local one may go out of scope.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
};

TEST_F(DeviceEvents, KeysMouseAndFingersArriveInTheSameFrameWithYUp) {
    Push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_LSHIFT}}});
    Push({.text = {.type = SDL_TEXTINPUT, .text = "é"}});
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 20, .xrel = 3, .yrel = 4}});
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 10, .y = 20}});
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 77, .x = 0.25f, .y = 0.25f}});
    Step();
    EXPECT_TRUE(Input::IsShiftHeld());
    EXPECT_EQ(Input::TypedText(), "é");
    // SDL counts y from the top and the engine from the bottom of the 200 pixels. The position is
    // the middle of the pixel: 200 - 20.5 = 179.5.
    EXPECT_EQ(Input::MousePosition(), Vector2(10.5f, 179.5f));
    EXPECT_EQ(Input::MouseDelta(), Vector2(3, -4));
    EXPECT_TRUE(Input::WasPressed(MouseButtonKey(1)));
    ASSERT_EQ(Input::Touches().size(), 1u);
    // Fingers come as fractions of the window: 0.25 * 200 = 50 across, and 0.75 * 200 = 150 up.
    EXPECT_EQ(Input::Touches()[0].position, Vector2(50, 150));

    Push({.type = SDL_QUIT});
    Step();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(DeviceEvents, GamepadCanBePluggedInAndPulledOut) {
    // Lets SDL deliver gamepad input even when the test's window does not have the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Step();
    // Real gamepads may be plugged into the machine, so the counts below are relative to this one.
    const int others = Input::GamepadCount();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    Step(2);
    EXPECT_EQ(Input::GamepadCount(), others + 1);

    // SDL finds a joystick by its instance id only once it is open, so the frames above must have
    // let the engine open it.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    Step();
    EXPECT_TRUE(Input::IsHeld(KeyCode::GamepadNorth));
    // SDL's lowest value means up on this axis, which the engine reports as +1.
    EXPECT_EQ(Input::GamepadValue(GamepadAxis::LeftY), 1);

    SDL_JoystickDetachVirtual(index);
    Step();
    EXPECT_EQ(Input::GamepadCount(), others);
    // The button was still down when the pad went, and no release event is pushed by the test; it
    // must not stay held.
    EXPECT_FALSE(Input::IsHeld(KeyCode::GamepadNorth));
}

TEST(WindowDeathTest, WithoutADisplayItSaysSoRatherThanRunningUnseen) {
    const auto openWithoutDisplay = [] {
        // EXPECT_EXIT runs this in a child process, so the other tests keep their environment.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
            unsetenv(variable);
        try {
            Platform::Window window({});
        } catch (const std::runtime_error& failure) {
            fmt::print(stderr, "{}", failure.what());
        }
        // Leaves at once, without destructors or exit handlers that could print more. Had a window
        // opened, nothing would be printed and the pattern would not match.
        std::_Exit(0);
    };
    // The sentence alone, without the complaints of the libraries that looked for a display.
    EXPECT_EXIT(openWithoutDisplay(), testing::ExitedWithCode(0),
                "^(There is no display to open a window on\\.|This display does not offer OpenGL ES 3\\.0 .*)$");
}

} // namespace
} // namespace Orvane::Engine
