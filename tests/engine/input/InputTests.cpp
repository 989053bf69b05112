/*
 * Feeds made-up device events into Input and reads back keys, buttons, axes, the mouse and touches
 * after each frame. Events are queued first and take effect in the step that follows, so a test
 * goes frame by frame: feed, step, look. Input is reached through static calls, and what one frame
 * leaves held carries over into the next. The last test stands apart and checks which addresses
 * may be opened in a browser.
 */
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/SystemServices.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

class Controls : public Testing::EngineTest {
protected:
    // Runs anew for each test, as the test framework makes a new fixture object every time.
    Controls() {
        RegisterInputTypes();
        MountShippedContent();
    }

    // Feeds the events in the order given and then runs one step. Without events it just lets a
    // frame pass, in which things held over from the last one come due.
    static void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events)
            Input::Feed(event);
        Step();
    }
};

TEST_F(Controls, PressAndReleaseLastOneFrameEach) {
    const auto state = [] {
        return std::tuple(Input::WasPressed(KeyCode::E), Input::IsHeld(KeyCode::E), Input::WasReleased(KeyCode::E));
    };
    Frame({KeyEvent{KeyCode::E}});
    EXPECT_EQ(state(), std::tuple(true, true, false));
    // A repeat from a key that is already down counts as typing but not as a new press.
    Frame({KeyEvent{KeyCode::E, true, true}});
    EXPECT_EQ(state(), std::tuple(false, true, false));
    EXPECT_TRUE(Input::WasTyped(KeyCode::E));
    // No release arrives once the window has lost the focus, so losing it has to let go of what is
    // held.
    Frame({FocusLostEvent{}});
    EXPECT_EQ(state(), std::tuple(false, false, true));
}

TEST_F(Controls, TapShorterThanAFrameIsHeldForOneAndLetGoInTheNext) {
    const auto state = [](KeyCode key) {
        return std::tuple(Input::WasPressed(key), Input::IsHeld(key), Input::WasReleased(key));
    };
    // Press and release arrive in the same frame. Applied together, they would leave the key up,
    // and code that asks whether it is held would miss the tap.
    Frame({KeyEvent{KeyCode::MouseLeft}, KeyEvent{KeyCode::MouseLeft, false}, MouseMoveEvent{{40, 8}, {4, 0}},
           KeyEvent{KeyCode::E}});
    EXPECT_EQ(state(KeyCode::MouseLeft), std::tuple(true, true, false));
    EXPECT_TRUE(Input::IsButtonHeld("Fire1"));
    // What came after the release waits with it, so that the order of events holds.
    EXPECT_FALSE(Input::IsHeld(KeyCode::E));
    Frame();
    EXPECT_EQ(state(KeyCode::MouseLeft), std::tuple(false, false, true));
    EXPECT_TRUE(Input::WasButtonReleased("Fire1"));
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 8));
    EXPECT_EQ(state(KeyCode::E), std::tuple(true, true, false));
    // A key held across frames is let go in the frame of its release.
    Frame({KeyEvent{KeyCode::E, false}});
    EXPECT_EQ(state(KeyCode::E), std::tuple(false, false, true));
}

TEST_F(Controls, UnknownKeysAndNamesReadAsNothing) {
    // Codes outside the known range must neither count as a press nor be used to look anything up.
    Frame({KeyEvent{KeyCode(9999)}, KeyEvent{KeyCode::None}});
    EXPECT_FALSE(Input::WasAnyKeyPressed());
    EXPECT_FALSE(Input::IsHeld(KeyCode(-4)));
    EXPECT_FALSE(Input::IsButtonHeld("Teleport"));
    EXPECT_EQ(Input::Axis("Sideways"), 0);
}

TEST_F(Controls, ButtonIsHeldUntilItsLastKeyIsLetGo) {
    Frame({KeyEvent{KeyCode::MouseLeft}, GamepadAxisEvent{GamepadAxis::RightTrigger, 0.9f}});
    EXPECT_TRUE(Input::WasButtonPressed("Fire1"));
    // The mouse button is up, but the trigger alone still holds Fire1, even when eased from 0.9 to
    // 0.45. Only the return to 0 releases it.
    Frame({KeyEvent{KeyCode::MouseLeft, false}, GamepadAxisEvent{GamepadAxis::RightTrigger, 0.45f}});
    EXPECT_TRUE(Input::IsButtonHeld("Fire1"));
    EXPECT_FALSE(Input::WasButtonReleased("Fire1"));
    Frame({GamepadAxisEvent{GamepadAxis::RightTrigger, 0}});
    EXPECT_TRUE(Input::WasButtonReleased("Fire1"));
}

TEST_F(Controls, KeysEaseAnAxisAndTurnFromRest) {
    Frame({KeyEvent{KeyCode::D}});
    EXPECT_EQ(Input::RawAxis("Horizontal"), 1);
    // The raw axis jumps to 1, while the eased one gains 0.16 in the first frame and stops at 1.
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.16f);
    StepSeconds(0.2);
    EXPECT_EQ(Input::Axis("Horizontal"), 1);
    Frame({KeyEvent{KeyCode::D, false}, KeyEvent{KeyCode::A}});
    // Turning round starts from 0 and not from 1: easing back would have given 0.84.
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), -0.16f);
}

TEST_F(Controls, StickHasADeadZoneAndRestsWhenItsPadIsPulledOut) {
    Frame({GamepadCountEvent{1}, GamepadAxisEvent{GamepadAxis::LeftY, 0.15f}});
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    Frame({GamepadAxisEvent{GamepadAxis::LeftY, -0.6f}, KeyEvent{KeyCode::GamepadSouth}});
    // The result fits a dead zone of 0.2 with the remaining range stretched to reach 1: (0.6 -
    // 0.2) / 0.8 = 0.5. The small push of 0.15 before lies inside it.
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), -0.5f);
    // A pad that is gone sends no more events, so its stick must go to rest and its held button be
    // released here.
    Frame({GamepadCountEvent{0}});
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    EXPECT_TRUE(Input::WasButtonReleased("Submit"));
}

TEST_F(Controls, MotionAddsUpWithinAFrameAndIsThenForgotten) {
    Frame({MouseMoveEvent{{5, 5}, {10, 0}}, MouseMoveEvent{{25, 5}, {20, 0}}, WheelEvent{{0, -1}}});
    // The moves of 10 and 20 add up to 30, which the axis scales to 3. The position is not summed;
    // the last one counts.
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), -0.1f);
    Frame();
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(25, 5));
}

TEST_F(Controls, EveryTouchShowsItsBeginningAndItsEnd) {
    using enum TouchPhase;
    using Seen = std::vector<std::pair<int, TouchPhase>>;
    const auto seen = [] {
        Seen touches;
        for (const Touch& touch : Input::Touches())
            touches.emplace_back(touch.id, touch.phase);
        return touches;
    };
    // Touch 70 begins and ends in one frame, so its end is put off to the next; otherwise nobody
    // would see it.
    Frame({TouchEvent{70, Began}, TouchEvent{81, Began}, TouchEvent{70, Ended}});
    EXPECT_EQ(seen(), (Seen{{0, Began}, {1, Began}}));
    Frame();
    EXPECT_EQ(seen(), (Seen{{0, Ended}, {1, Stationary}}));
    Frame({TouchEvent{81, Moved, {3, 4}}, TouchEvent{92, Began}});
    // The devices' numbers 70 and 81 became 0 and 1. Once 70 has ended, its 0 is free and goes to
    // the new touch, which is listed after the older one.
    EXPECT_EQ(seen(), (Seen{{1, Moved}, {0, Began}}));
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(3, 4));
}

TEST_F(Controls, OnlyWebAddressesReachTheBrowser) {
    // Browse agrees to everything, so a refusal can come only from the check in OpenWebAddress.
    struct : SystemServices {
        bool Browse(const std::string&) override { return true; }
    } services;
    // The scheme may be in capitals, and characters that mean something to a shell are no reason
    // to refuse.
    EXPECT_TRUE(services.OpenWebAddress("HTTPS://example.org/?a=$(b)"));
    for (const char* address : {"file:///etc/passwd", "--help", "/bin/sh", "http://a\nb", ""})
        EXPECT_FALSE(services.OpenWebAddress(address)) << address;
}

} // namespace
} // namespace Orvane::Engine
