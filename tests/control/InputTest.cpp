/*
 * Feeds key, mouse and touch events, or writes straight to InputManager, and checks what
 * InputManager then reports to the game as buttons and axes. The touch tests put one on-screen
 * control in a known square through ShowControl, so pixel positions in them can be traced by hand.
 * Other tests drive the key settings and the press tracker without any control on screen. Where a
 * test is about saved data, it destroys the first object and creates a second, which has to find
 * its state in the preferences.
 */
#include "control/input/InputManager.h"
#include "control/input/InputSettingManager.h"
#include "control/input/InputStateManager.h"
#include "control/input/mobile/MobileInputConfig.h"
#include "control/input/mobile/MobileInputConfigManager.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Application.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "support/UiTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;
using enum Engine::TouchPhase;

class PlayerInput : public UiTest {
protected:
    /// A control of 200 by 200 pixels in the bottom left corner of a touch screen.
    SceneObject* ShowControl(std::string_view components, std::string_view children = "") {
        Engine::Application::SetMobile(true);
        // The components are spliced in after a comma, so they must hold at least one JSON member,
        // while the children may be empty. The control covers 0 to 200 on both axes and its centre
        // is at 100, 100.
        SceneObject* canvas = Spawn(fmt::format(
            R"({{"components": {{"Canvas": {{}}, "MobileInputConfigManager": {{}}}}, "children": [{{"name": "Control",
                "components": {{"UiRect": {{"anchor": "BottomLeft", "size": 200}}, "Picture": {{}}, {}}}, "children": [{}]}}]}})",
            components, children));
        Step(2);
        return canvas->FindChild("Control");
    }

    static Vector2 Axes() {
        // False asks for the value as it was set, so a swipe can read 20; with true, -0.3 would
        // read as -1.
        return {InputManager::GetAxis("Horizontal", false), InputManager::GetAxis("Vertical", false)};
    }
};

TEST_F(PlayerInput, EachModeHeedsOnlyItsOwnSources) {
    const struct {
        bool isMobile, triesMobile, keepsKeys, heedsDevice, heedsScreen;
    } cases[] = {
        {false, false, false, true, false},
        {true, false, false, false, true},
        {false, true, false, false, true},
        {false, true, true, true, true},
    };
    // A device button, a screen button and a screen axis are all active at once, so each row shows
    // which of them get through. The third row silences the mouse although the platform is not
    // mobile; the fourth lets both kinds in.
    Hold(KeyCode::MouseLeft);
    InputManager::SetButtonDown("Fire2");
    InputManager::SetAxis("Vertical", -0.3f);
    for (const auto& [isMobile, triesMobile, keepsKeys, heedsDevice, heedsScreen] : cases) {
        Engine::Application::SetMobile(isMobile);
        InputManager::useMobileInputOnNonMobile = triesMobile;
        InputManager::useNonMobileInput = keepsKeys;
        EXPECT_EQ(InputManager::GetButton("Fire1"), heedsDevice);
        EXPECT_EQ(InputManager::GetButton("Fire2"), heedsScreen);
        EXPECT_EQ(InputManager::GetAxis("Vertical", true), heedsScreen ? -1 : 0);
    }
}

TEST_F(PlayerInput, ReboundKeysAreKeptAndCanBeReset) {
    const auto create = [&] {
        // The repeated G is dropped, which leaves G at index 0 and H at index 1. Rebinding index 0
        // therefore gives J and H, and rebinding index 2 to K has no effect.
        return Spawn(R"({"components": {"InputSettingManager": {"settings": [{"keyName": "Wave", "keyCode": "G"},
            {"keyName": "Wave", "keyCode": "G"}, {"keyName": "Wave", "keyCode": "H"}]}}})");
    };
    SceneObject* first = create();
    InputSettingManager::Singleton()->SetKeySetting("Wave", 0, KeyCode::J);
    InputSettingManager::Singleton()->SetKeySetting("Wave", 2, KeyCode::K);
    EXPECT_EQ(Engine::Preferences::GetInt("SETTING_KEY_BIND_Wave_0"), static_cast<int>(KeyCode::J));
    DestroyNow(first);
    // With the manager gone and the preferences closed, the second manager can know of J only from
    // what was stored.
    Engine::Preferences::Close();

    create();
    EXPECT_THAT(InputSettingManager::Singleton()->Settings().at("Wave"), testing::ElementsAre(KeyCode::J, KeyCode::H));
    Hold(KeyCode::J);
    EXPECT_TRUE(InputManager::GetButton("Wave"));
    InputSettingManager::Singleton()->ResetSettings();
    // J is still held down, but after the reset it is no longer bound to Wave.
    EXPECT_FALSE(InputManager::GetButton("Wave"));
}

TEST_F(PlayerInput, PressEndsInOneReleaseOrOneHold) {
    // One letter stands for one frame of 0.25 seconds. The hold falls due on frame 3, 0.75 seconds
    // after the press, so letting go on frame 2 gives a release. Letting go on frame 3 still gives
    // the hold, and after a hold no release follows.
    const std::pair<int, const char*> cases[] = {{2, "P=R...."}, {3, "P==H..."}, {5, "P==H..."}};
    InputStateManager tracker(KeyCode::G, 0.75f);
    EXPECT_EQ(tracker.GetInputType(), InputStateManager::InputType::Key);
    EXPECT_EQ(InputStateManager("Jump").GetInputType(), InputStateManager::InputType::Button);
    EXPECT_EQ(InputStateManager(1).GetInputType(), InputStateManager::InputType::Mouse);
    for (const auto& [framesDown, expected] : cases) {
        std::string seen;
        for (int frame = 0; frame < 7; ++frame) {
            if (frame == 0 || frame == framesDown)
                Engine::Input::Feed(Engine::KeyEvent{KeyCode::G, frame == 0});
            Step();
            tracker.OnUpdate(0.25f);
            seen += tracker.IsPress()     ? 'P'
                    : tracker.IsPressed() ? '='
                    : tracker.IsRelease() ? 'R'
                    : tracker.IsHold()    ? 'H'
                                          : '.';
            // Closes the frame for the tracker, so it has to follow every OnUpdate. The same
            // tracker runs through the three cases, and the idle frames at the end of one leave it
            // ready for the next.
            tracker.OnLateUpdate();
        }
        EXPECT_EQ(seen, expected);
    }

    // Down and up within one slow frame is a press, and its release comes in the next: a tap is never lost.
    Engine::Input::Feed(Engine::KeyEvent{KeyCode::G, true});
    Engine::Input::Feed(Engine::KeyEvent{KeyCode::G, false});
    Step();
    tracker.OnUpdate(0.25f);
    EXPECT_TRUE(tracker.IsPress());
    tracker.OnLateUpdate();
    Step();
    tracker.OnUpdate(0.25f);
    EXPECT_TRUE(tracker.IsRelease());
    tracker.OnLateUpdate();
    Step();
    tracker.OnUpdate(0.25f);
    EXPECT_FALSE(tracker.IsPress() || tracker.IsPressed() || tracker.IsRelease() || tracker.IsHold());
}

TEST_F(PlayerInput, ButtonBelongsToItsFirstFingerAndLetsGoWhenHidden) {
    SceneObject* button = ShowControl(R"("MobileInputButton": "Jump")");
    Finger(1, Began, {50, 50});
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    // The button counts as held at once, but its down edge shows only after the next touch has
    // been played.
    EXPECT_FALSE(InputManager::GetButtonDown("Jump"));
    Finger(2, Began, {150, 50});
    EXPECT_TRUE(InputManager::GetButtonDown("Jump"));
    Finger(2, Ended, {150, 50});
    // The second finger does not own the button, so lifting it releases nothing.
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    EXPECT_EQ(button->GetComponent<Engine::OpacityGroup>()->Opacity(), 0.75f);

    // Finger 1 is still down here; hiding the control must release the button and forget the
    // finger without waiting for it to lift.
    button->SetActive(false);
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    EXPECT_TRUE(InputManager::touchedPointerIds.empty());
}

TEST_F(PlayerInput, ToggleLatchesItsAxis) {
    ShowControl(R"("MobileInputToggleAxis": {"axisName": "Vertical", "axisValueWhileOn": 1})");
    Tap({50, 50});
    // The toggle writes its value again in the next frame, so clearing the axis from outside does
    // not switch it off. The second tap does.
    InputManager::SetAxisZero("Vertical");
    Step();
    EXPECT_EQ(Axes().y, 1);
    Tap({50, 50});
    EXPECT_EQ(Axes().y, 0);
}

TEST_F(PlayerInput, JoystickFollowsTheMouseAsAFingerWithinItsRange) {
    ShowControl(R"("MobileMovementJoystick": {"controllerHandler": "@Handle"})",
                R"({"name": "Handle", "components": {"UiRect": {"size": 40}}})");
    // The pull is 300 pixels, but the handle stops 150 pixels from where the drag began, at 60 +
    // 150 = 210, and the axis stops at 1.
    BeginDrag({60, 80}, {360, 80});
    Step(3);
    EXPECT_EQ(Axes(), Vector2(1, 0));
    EXPECT_EQ(RectOf("Handle").Center(), Vector2(210, 80));
    EXPECT_TRUE(InputManager::IsDraggingMobileInput());

    Release(KeyCode::MouseLeft);
    EXPECT_EQ(Axes(), Vector2());
    EXPECT_EQ(RectOf("Handle").Center(), Vector2(100, 100));
}

TEST_F(PlayerInput, SecondFingerTurnsASwipeIntoAPinch) {
    ShowControl(R"("MobileSwipeArea": {}, "MobilePinchArea": {})");
    Finger(1, Began, {50, 50});
    Finger(1, Moved, {60, 50});
    // The finger moved 10 pixels and the axis gives 2 for each pixel. A frame without movement
    // brings it back to 0.
    EXPECT_NEAR(Axes().x, 20, 1e-3f);
    Step();
    EXPECT_EQ(Axes().x, 0);

    Finger(2, Began, {100, 50});
    Finger(1, Moved, {30, 50});
    // The fingers were 40 pixels apart and are now 70, so spreading them by 30 scrolls by -60. The
    // swipe stays at 0 meanwhile, and works again once the second finger lifts.
    EXPECT_NEAR(InputManager::GetAxis("Mouse ScrollWheel", false), -60, 1e-3f);
    EXPECT_EQ(Axes().x, 0);
    Finger(2, Ended, {100, 50});
    Finger(1, Moved, {40, 50});
    EXPECT_EQ(InputManager::GetAxis("Mouse ScrollWheel", false), 0);
    EXPECT_GT(Axes().x, 0);
}

TEST_F(PlayerInput, LayoutIsChangedOnlyInEditModeAndComesBack) {
    constexpr std::string_view BUTTON = R"("MobileInputButton": "Jump", "MobileInputConfig": "ATTACK")";
    SceneObject* button = ShowControl(BUTTON);
    auto* config = button->GetComponent<MobileInputConfig>();
    Drag({50, 50}, {150, 90});
    MobileInputConfigManager::Instance()->SaveConfig();
    // Outside edit mode the drag changes nothing that SaveConfig would store.
    EXPECT_FALSE(Engine::Preferences::Has("ATTACK_X"));

    MobileInputConfigManager::Instance()->TurnOnEditMode();
    Drag({50, 50}, {450, 50});
    config->SetScale(5);
    config->SetAlpha(0.4f);
    MobileInputConfigManager::Instance()->SaveConfig();
    const Rect arranged = RectOf("Control");
    EXPECT_GT(arranged.x, 250);
    // The scale of 5 is cut to 2, so 200 pixels become 400.
    EXPECT_EQ(arranged.width, 400);
    DestroyNow(&button->Root());

    button = ShowControl(BUTTON);
    EXPECT_EQ(RectOf("Control"), arranged);
    Tap("Control");
    // After the tap the button returns to the saved opacity, not to a default of its own.
    EXPECT_EQ(button->GetComponent<Engine::OpacityGroup>()->Opacity(), 0.4f);
}

} // namespace
} // namespace Orvane::Testing
