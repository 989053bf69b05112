/*
 * Plays the screens around a scene change: the splash sequence, the list of content errors and the
 * two loading screens. The splash tests play views through a manager whose next scene is `init`, a
 * file the fixture supplies and one test replaces with a broken one. The loading screens are
 * spawned from one shared template and driven directly, either by a real load or by hand-made
 * callbacks. Time decides most results, so the lengths of the steps are chosen against the
 * durations in the JSON.
 */
#include "engine/graphics/Screen.h"
#include "engine/scene/Application.h"
#include "support/UiTest.h"
#include "ui/shell/launch/ContentErrorScreen.h"
#include "ui/shell/launch/SplashScreen.h"
#include "ui/shell/launch/SplashScreenManager.h"
#include "ui/shell/launch/UINetworkSceneLoading.h"
#include "ui/shell/launch/UISceneLoading.h"

namespace Orvane::Testing {
namespace {

namespace Scenes = Engine::Scenes;
using Engine::KeyCode;
using ::testing::ElementsAre, ::testing::HasSubstr;

class Launch : public UiTest {
protected:
    Launch() {
        AddFiles({{"scenes/init.json",
                   R"({"type": "Scene", "children": [{"name": "Fade", "template": "ui/shell/splash-fade"}]})"}});
    }
    // The capturer is set on the engine's Screen, not on the fixture, so it would outlive the test
    // that installs it. Clearing it here covers a test that stops early as well.
    ~Launch() override { Engine::Screen::SetCapturer({}); }

    // `views` is the inside of a JSON array: one or more objects separated by commas, played in
    // that order. A key may skip a view once timeBeforeSkip, one second, has passed.
    void PlayViews(const std::string& views) {
        Spawn(R"({"components": {"SplashScreenManager": {"sceneToLoad": "init", "timeBeforeSkip": 1}}, "children": [)" +
              views + "]}");
        Step();
    }

    // `type` and the template argument must name the same class: the string creates the component,
    // and the singleton of the argument is dereferenced straight afterwards.
    template <class Screen>
    Screen& SpawnLoadingScreen(const std::string& type) {
        Spawn(R"({"template": "ui/shell/loading-screen", "components": {")" + type +
              R"(": {"rootObject": "@LoadingRoot", "uiTextProgress": "@Percentage", "imageGage": "@Fill"}}})");
        return *Screen::Singleton();
    }
};

TEST_F(Launch, TheShippedSplashHoldsTheNextSceneAndThenFadesOutOverIt) {
    Engine::Screen::SetCapturer([] { return Engine::Image::Filled(4, 4, Color::RED); });
    Scenes::Load("splash");
    StepSeconds(1.2);
    EXPECT_TRUE(IsShown("Logo"));
    ASSERT_TRUE(StepUntil([] { return Scenes::Current() == "init"; }, 1));
    // A Ref turns false once its object is destroyed, which lets the end of the test see that the
    // fade removed its own element.
    const Ref<Picture> picture = &Part<Picture>("Fade");
    EXPECT_NE(picture->GetSprite(), nullptr);
    // The fade takes about half a second: after 0.25 the alpha is near 0.5, and after 0.55 the
    // picture and the stored screen are both gone.
    StepSeconds(0.25);
    EXPECT_NEAR(picture->GetColor().a, 0.5, 0.06);
    StepSeconds(0.3);
    EXPECT_FALSE(picture);
    EXPECT_FALSE(SplashScreenManager::lastScreen);
}

TEST_F(Launch, ANextSceneWithErrorsShowsThemAllWithTheirPlacesAndAWayToTheDesktop) {
    // Replaces the fixture's init scene under the same path. Its three children fail in different
    // ways, an unknown field, an unknown anchor value and a missing template, and loading must
    // collect all three instead of stopping at the first.
    AddFiles({{"scenes/init.json", R"({"type": "Scene", "children": [
        {"name": "A", "components": {"Label": {"sizee": 3}}},
        {"name": "B", "components": {"UiRect": {"anchor": "Middle"}}},
        {"name": "C", "template": "nowhere"}]})"}});
    Scenes::OnFailed().Add(
        [](const std::string&, const Engine::LoadError& failure) { ContentErrorScreen::Show(failure.Problems()); });
    PlayViews(R"({"name": "Quick", "components": {"SplashScreen": {"splashScreenDuration": 0.1}}})");
    StepSeconds(1);

    EXPECT_THAT(TakeErrors(), ::testing::SizeIs(3));
    ASSERT_EQ(ContentErrorScreen::Shown().size(), 3u);
    EXPECT_TRUE(ShowsText("scenes/init.json  \u203a  children[0].components.Label.sizee"));
    EXPECT_TRUE(ShowsText("Label has no field 'sizee'"));
    EXPECT_TRUE(ShowsText("children[1].components.UiRect.anchor"));
    EXPECT_TRUE(ShowsText("there is no template 'nowhere'"));
    // Checked before the click as well, so that quitting can be put down to the button.
    EXPECT_FALSE(Engine::Application::IsQuitting());
    Click("ContentErrors/Window/Quit");
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(Launch, AKeySkipsATimedViewOnlyAfterItsTimeAndNeverOneThatWaitsForASignal) {
    PlayViews(R"({"name": "Timed", "components": {"SplashScreen": {"splashScreenDuration": 60}}},
                 {"name": "Signal", "components": {"SplashScreen": {"splashScreenMode": "WaitForASignal"}}})");
    // This press comes within the first second and must be ignored. The view lasts 60 seconds, so
    // when it does go, the second press is the reason.
    Press(KeyCode::Space);
    StepSeconds(1);
    EXPECT_TRUE(IsShown("Timed") && !IsShown("Signal"));
    Press(KeyCode::Space);
    // Runs past the one second of timeBeforeSkip for the second view too, so the third press is
    // refused because of the view's mode and not because it came early.
    StepSeconds(1.2);
    Press(KeyCode::Space);
    StepSeconds(1);
    EXPECT_TRUE(!IsShown("Timed") && IsShown("Signal"));
    Part<SplashScreen>("Signal").Done();
    EXPECT_TRUE(StepUntil([] { return Scenes::Current() == "init"; }, 0.2));
}

TEST_F(Launch, ViewsThatTakeNoTimeStillLeadToTheNextScene) {
    PlayViews(R"({"components": {"SplashScreen": {"splashScreenDuration": 0.05}}})");
    // The view ends long before timeBeforeSkip, which limits keys and is no minimum length for a
    // view.
    EXPECT_TRUE(StepUntil([] { return Scenes::Current() == "init"; }, 0.2));
}

TEST_F(Launch, ABrokenViewEndsTheSequenceWithAnError) {
    const struct {
        const char* view;
        const char* error;
    } cases[] = {
        {R"({"name": "V"})", "no SplashScreen"},
        {R"({"name": "V", "components": {"SplashScreen": {"splashScreenMode": "WaitUntilAnimationFinishes"}}})",
         "no animation"},
        {R"({"name": "V", "components": {"SplashScreen": {"splashScreenDuration": 9}}})", "destroyed"},
    };
    for (const auto& [view, error] : cases) {
        PlayViews(view);
        // For the last case this is the fault itself, as the view dies during its 9 seconds. For
        // the other two it must add nothing, since exactly one error is expected each time.
        Destroy(Element("V"));
        StepSeconds(0.5);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
        EXPECT_EQ(Scenes::Current(), "");
    }
}

TEST_F(Launch, TheLoadingScreenCoversALoadFromNoughtToAHundred) {
    auto& screen = SpawnLoadingScreen<UISceneLoading>("UISceneLoading");
    EXPECT_FALSE(IsShown("LoadingRoot"));
    const Task<> load = screen.LoadScene("init");
    std::vector<std::string> shown;
    ASSERT_TRUE(StepUntil([&] {
        // Notes each text at its first appearance, so the list holds the order of the stages
        // however many steps each one lasts.
        if (IsShown("LoadingRoot") && !Contains(shown, TextOf("Percentage")))
            shown.push_back(TextOf("Percentage"));
        return !load.IsRunning();
    }));
    EXPECT_THAT(shown, ElementsAre("0.00%", "90.00%", "100.00%"));
    EXPECT_FALSE(IsShown("LoadingRoot"));
    // `init` is already the current scene, so the returned task has nothing left to run.
    EXPECT_FALSE(screen.LoadScene("init").IsRunning());
}

TEST_F(Launch, TheNetworkScreenStaysUpWhenAnotherLoadFollowsAtOnce) {
    auto& screen = SpawnLoadingScreen<UINetworkSceneLoading>("UINetworkSceneLoading");
    screen.OnLoadSceneStart("", true, 0);
    screen.OnLoadSceneFinish("", true, 1);
    // Starting again right after a finish must cancel the hiding that the finish set going. The
    // full second below is well beyond the 0.3 in which the last finish hides the screen.
    screen.OnLoadSceneStart("", true, 0);
    screen.OnLoadSceneProgress("", true, 0.456f);
    StepSeconds(1);
    EXPECT_TRUE(ShowsText("45.60%"));
    EXPECT_FLOAT_EQ(Part<Picture>("Gauge/Fill").FillAmount(), 0.456f);
    screen.OnLoadSceneFinish("", true, 1);
    StepSeconds(0.3);
    EXPECT_FALSE(IsShown("LoadingRoot"));
}

} // namespace

} // namespace Orvane::Testing
