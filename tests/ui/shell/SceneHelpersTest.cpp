/*
 * Spawns small scenes from JSON, one for each helper component, changes one input such as the
 * screen size, a toggle or a finger, and steps the world before it reads the result. Several cases
 * check what happens at an edge: no matching setting, the end of a list, a camera that is not
 * there yet, or an angle that passes zero.
 */
#include "core/logging/LogGUI.h"
#include "engine/graphics/Screen.h"
#include "support/PhysicsTest.h"
#include "support/UiTest.h"
#include "ui/helpers/LayoutHelpers.h"
#include "ui/helpers/PageHelpers.h"
#include "ui/helpers/SimpleFade.h"
#include "ui/helpers/ToggleHelpers.h"
#include "ui/helpers/TouchHandler.h"

namespace Orvane {
namespace {

using SceneHelpers = Testing::UiTest;

TEST_F(SceneHelpers, AScalerFollowsTheSettingForTheScreensShape) {
    auto* scaler = Spawn(R"({"components": {"Canvas": {}, "CanvasScaler": {}, "CanvasScalerSetupByAspectRatio": {
        "scalers": ["@."], "settings": [{"width": 16, "height": 9, "matchWidthOrHeight": 0.25}]}}})")
                       ->GetComponent<Engine::CanvasScaler>();
    // 1920x1080 is 16:9 and takes the 0.25 of the setting. 1440x1080 is 4:3, which no setting
    // covers, and the expected match is then 1.
    for (const auto& [width, match] : {std::pair{1920, 0.25f}, {1440, 1.0f}}) {
        Engine::Screen::ReportSize({width, 1080});
        Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, match);
    }
}

TEST_F(SceneHelpers, ALookFollowsItsToggle) {
    auto* toggle = Spawn(R"({"components": {"Canvas": {}, "Toggle": {}, "ToggleActiveObject": {
        "settings": [{"defaultObject": "@Off", "selectedObject": "@On"}]}}, "children": [{"name": "Off"}, {"name": "On"}]})")
                       ->GetComponent<Engine::Toggle>();
    EXPECT_FALSE(IsShown("On"));
    // The value is set without a notification, so the two objects have to follow it during the
    // step.
    toggle->SetIsOnWithoutNotify(true);
    Step();
    EXPECT_TRUE(IsShown("On"));
    EXPECT_FALSE(IsShown("Off"));
}

TEST_F(SceneHelpers, SteppingPastTheLastTextEntersItAgain) {
    auto* pager = Spawn(R"({"name": "Tip", "components": {"Canvas": {}, "Label": {}, "TextWrapper": {},
        "SimpleNextPreviousTextManager": {"textComponent": "@.", "settings": [{"text": "one"}, {"text": "two"}]}}})")
                      ->GetComponent<SimpleNextPreviousTextManager>();
    EXPECT_EQ(TextOf("Tip"), "one");
    int entered = 0;
    // The first Next goes from "one" to "two" and the second has nowhere to go, yet both raise
    // onEnter of the last entry, which makes 2.
    pager->settings[1].onEnter.Add([&] { ++entered; });
    pager->Next();
    pager->Next();
    EXPECT_EQ(TextOf("Tip"), "two");
    EXPECT_EQ(entered, 2);
}

TEST_F(SceneHelpers, TheCurtainLiftsInFiveSecondsAndGoesWithItsComponent) {
    auto* fade = Spawn(R"({"name": "Fade", "components": {"SimpleFade": {}}})")->GetComponent<SimpleFade>();
    fade->FadeOut();
    Step(125);
    // Half the alpha is left after 125 steps. With the five seconds of the test's name, that makes
    // a step 0.02 seconds long.
    EXPECT_NEAR(Part<Engine::Picture>("Fade overlay").GetColor().a, 0.5f, 1e-3f);
    EXPECT_EQ(RectOf("Fade overlay").Size(), Vector2(Engine::Screen::Size()));
    fade->SetEnabled(false);
    Step();
    // The search covers the whole world, so it proves that the overlay object went away, not just
    // that it was hidden.
    EXPECT_EQ(World::Find<Engine::Picture>(), nullptr);
}

TEST_F(SceneHelpers, TheConsoleScrollsToItsNewestLine) {
    auto* console = Spawn(R"({"components": {"LogGUI": {}, "LogGUIView": {}}})")->GetComponent<LogGUI>();
    // The folder is set before SetupLogger, so that the log goes to the test's own data folder.
    console->logFolder = DataFolder();
    console->SetupLogger("client");
    for (int line = 1; line <= 21; ++line)
        console->HandleLog(Log::Level::Info, fmt::format("<{}>", line));
    Step(2);
    EXPECT_FALSE(ShowsText("<1>"));
    EXPECT_TRUE(ShowsText("<21>"));
    EXPECT_EQ(RectOf("Window").Max().y, Engine::Screen::Height());
    // Lines and window share the edge at the lower y while the lines are taller, so the surplus
    // sticks out at the other end, where "<1>" is.
    EXPECT_NEAR(RectOf("Lines").y, RectOf("Window").y, 0.5f);
    EXPECT_GT(RectOf("Lines").height, RectOf("Window").height);
}

TEST_F(SceneHelpers, ABillboardFindsTheMainCameraWhenItComes) {
    SceneObject* sign = Spawn(R"({"components": {"Billboard": {}, "DistanceToCameraBasedScaling": {}}})");
    // A step without any camera comes first, so both components have to get through it and look
    // for the camera again later.
    Step();
    Spawn(R"({"position": [-10, 0, 0], "rotation": [0, 90, 0], "components": {"Camera": {}}})");
    Step();
    // The camera stands at x = -10 and is turned 90 degrees, so it looks along +x. The sign takes
    // the same direction, and the distance of 10 gives a scale of 2.
    EXPECT_THAT(sign->Forward(), Testing::IsAt(1, 0, 0));
    EXPECT_THAT(sign->LocalScale(), Testing::IsAt(2, 2, 2));
}

TEST_F(SceneHelpers, TwoFingersTurnTheShortWayRound) {
    // Gives a point 100 pixels from the first finger, at the given angle.
    const auto onCircle = [](float degrees) {
        return Vector2(300) + Vector2(Math::Euler(0, 0, degrees) * Math::RIGHT) * 100.0f;
    };
    Finger(0, Engine::TouchPhase::Began, Vector2(300));
    // One finger has no angle to another, so the result is the empty gesture.
    EXPECT_EQ(TouchHandler::Calculate(), TouchHandler::Gesture());
    Finger(1, Engine::TouchPhase::Began, onCircle(350));
    Finger(1, Engine::TouchPhase::Moved, onCircle(10));
    // From 350 to 10 degrees the plain difference is -340, but the short way is 20. The delta
    // carries a factor of pi / 2, so about 31.4 is expected, while turnAngle is the plain angle of
    // the second finger, 10.
    EXPECT_NEAR(TouchHandler::Calculate().turnAngleDelta, 20 * Math::PI / 2, 0.01f);
    EXPECT_NEAR(TouchHandler::Calculate().turnAngle, 10, 0.01f);
}

} // namespace
} // namespace Orvane
