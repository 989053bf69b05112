/*
 * Opens and closes panels through the components built on UIBase: groups, a history, stacks with a
 * close key, windows, tabs and togglers. Panels carry single-letter names, so most tests can state
 * what is open as a short string. Input goes through real clicks, drags and key presses, and
 * therefore depends on what is in front and what has the focus.
 */
#include "core/DevExtUtils.h"
#include "engine/graphics/Screen.h"
#include "support/UiTest.h"
#include "ui/shell/panels/UIBlockController.h"
#include "ui/shell/panels/UIClick.h"
#include "ui/shell/panels/UIHistory.h"
#include "ui/shell/panels/UIKeys.h"
#include "ui/shell/panels/UITabManager.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;
using ::testing::ElementsAre;

class Panels : public UiTest {
protected:
    static UIBase& Panel(const char* name) { return Part<UIBase>(name); }

    /// Which of the panels named by single letters are visible.
    static std::string Visible(std::string letters) {
        // Keeps the order of the letters passed in, so "ABCF" with A and F open gives "AF".
        std::erase_if(letters, [](char letter) { return !Panel(std::string(1, letter).c_str()).IsVisible(); });
        return letters;
    }

    void ShowTwoWindows() {
        Show(R"({"components": {"UIStackManager": {}}},
                {"name": "A", "template": "ui/window", "with": {"height": 200}, "components": {"UiRect": {"position": [-300, 0]}}},
                {"name": "B", "template": "ui/window", "with": {"height": 200}, "components": {"UiRect": {"position": [300, 0]}}})");
        // B is shown last and so starts in front of A.
        Panel("A").Show();
        Panel("B").Show();
    }
};

TEST_F(Panels, ARealShowOrHideRaisesItsEventsAndHookOnceAndInOrder) {
    Show(
        R"({"name": "A", "components": {"UIBase": {"hideOnAwake": true, "moveToLastSiblingOnShow": true}}}, {"name": "B"})");
    ASSERT_EQ(Visible("A"), "");
    std::vector<std::string> calls;
    Panel("A").onShow.Add([&] { calls.push_back(fmt::format("show at {}", Element("A")->SiblingIndex())); });
    Panel("A").onShowWithObject.Add([&](UIBase* panel) { calls.push_back(panel->Owner().Name()); });
    Panel("A").onHide.Add([&] { calls.push_back("hide"); });
    DevExtUtils::AddInstanceMethod(
        "Show", [&](UIBase& panel) { calls.push_back(fmt::format("hook at {}", panel.Owner().SiblingIndex())); });
    // A is hidden already, so this raises nothing; neither does the Show after the Toggle.
    Panel("A").Hide();
    Panel("A").Toggle();
    Panel("A").Show();
    Panel("A").SetVisible(false);
    // A is still at index 0 when the events are raised and has moved behind B, to index 1, when
    // the hook runs. A listener that needs the final order belongs in the hook.
    EXPECT_THAT(calls, ElementsAre("show at 0", "A", "hook at 1", "hide"));
}

TEST_F(Panels, APanelFirstOpenedByCodeIgnoresHideOnAwakeAndARootNeedNotBeItsOwn) {
    Show(R"({"name": "A", "active": false, "components": {"UIBase": {"hideOnAwake": true}}},
            {"name": "B", "components": {"UIBase": {"root": "@Face"}}, "children": [{"name": "Face", "active": false}]})");
    // A wakes up for the first time inside this call, and hideOnAwake must not undo the Show that
    // woke it. B needs no call: without that flag it opens by itself and activates its face.
    Panel("A").Show();
    EXPECT_EQ(Visible("AB"), "AB");
    Panel("B").Hide();
    // Hiding B switches off its root, "Face", and leaves the object that carries the component
    // active.
    EXPECT_TRUE(IsShown("B"));
    EXPECT_FALSE(IsShown("Face"));
}

TEST_F(Panels, GroupsShowTogetherExcludeOneAnotherAndFollow) {
    Show(R"({"name": "$row", "repeat": ["A", "B", "C", "F"], "active": false, "components": {"UIBase": {}}},
            {"name": "G", "components": {"UIGroup": {"subSet": ["@B", null]}}},
            {"name": "Rules", "components": {"UIToggleGroup": {"uis": ["@A", null, "@B"]},
                "UIVisibleFollowShownUIs": {"conditionUIs": ["@A", "@C"], "showingUIs": ["@F"]}}})");
    // One open condition panel is enough for F to follow: A is open, C is not. The step lets the
    // follower react.
    Panel("A").Show();
    Step();
    EXPECT_EQ(Visible("ABCF"), "AF");
    // G opens B, B closes A through the toggle group, and F loses its condition. The null entries
    // in both lists are skipped.
    Panel("G").Show();
    Step();
    EXPECT_EQ(Visible("ABCF"), "B");
    // With the rules off, A no longer closes B. Hiding G still closes B, as that link belongs to
    // the group itself.
    Element("Rules")->SetActive(false);
    Panel("A").Show();
    EXPECT_EQ(Visible("ABG"), "ABG");
    Panel("G").Hide();
    EXPECT_EQ(Visible("ABG"), "A");
}

TEST_F(Panels, AHistoryGoesBackThroughItsPages) {
    Show(R"({"name": "$row", "repeat": ["H", "A", "B"], "active": false, "components": {"UIBase": {}}},
            {"name": "History", "components": {"UIHistory": {"firstUI": "@H"}}})");
    UIHistory& history = Part<UIHistory>("History");
    std::string seen = Visible("HAB");
    const std::function<void()> steps[] = {
        [&] { history.Next(&Panel("A")); },
        [&] { history.Next(&Panel("B")); },
        [&] { history.Next(nullptr); },
        [&] { history.Back(); },
        [&] { history.Next(&Panel("B")); },
        [&] { history.ClearHistory(); },
        [&] { history.Back(); },
    };
    for (const auto& step : steps) {
        step();
        seen += " " + Visible("HAB");
    }
    // The first H comes before any step. Next with null stays on B, Back returns to A, and
    // clearing leads to H, where a further Back has nowhere to go.
    EXPECT_EQ(seen, "H A B B A B H H");
}

TEST_F(Panels, APlainStackEntryStaysOnTheStackAfterItsPanelWasClosed) {
    Show(R"({"components": {"UIStackManager#one": {}, "UIStackManager#two": {}}},
            {"name": "$row", "repeat": ["A", "B", "C"], "components": {"UIBase": {}, "UIStackEntry": {}}})");
    // Two managers listen, yet one press closes one panel, the last on the stack.
    Press(KeyCode::Escape);
    EXPECT_EQ(Visible("ABC"), "AB");
    Panel("B").Hide();
    // B was closed by code but its entry is still on the stack, so this press is spent on it and A
    // stays open.
    Press(KeyCode::Escape);
    EXPECT_EQ(Visible("ABC"), "A");
    Press(KeyCode::GamepadEast);
    EXPECT_EQ(Visible("ABC"), "");
}

TEST_F(Panels, TheCloseKeyShutsTheFrontmostWindowAndWastesNoPress) {
    ShowTwoWindows();
    // Clicking A brings it in front of B, so the key closes A although B was opened later.
    Click("A/Body");
    Press(KeyCode::Escape);
    EXPECT_EQ(Visible("AB"), "B");
    Panel("A").Show();
    // Closing by the button also takes the window off the stack, unlike a plain entry, so the next
    // press reaches B.
    Click("A/Close");
    Press(KeyCode::Escape);
    EXPECT_EQ(Visible("AB"), "");
}

TEST_F(Panels, AWindowIsDraggedByItsTitleButNotOffTheScreen) {
    Engine::Screen::ReportSize({2560, 1440});
    ShowTwoWindows();
    const Vector2 grip = Spot("A/TitleBar").point;
    const Vector2 before = RectOf("A").Min();
    // The offset is in screen pixels, and the window must move by exactly as much at this larger
    // screen size.
    Drag(grip, grip + Vector2(60, -90));
    EXPECT_LT(Math::Distance(RectOf("A").Min(), before + Vector2(60, -90)), 0.01f);
    // The target is far beyond the left and top edges. The title bar stops at x = 0 and at the
    // screen's height of 1440, so it can still be grabbed.
    Drag("A/TitleBar", {-500, 5000});
    EXPECT_NEAR(RectOf("A/TitleBar").x, 0, 0.01);
    EXPECT_NEAR(RectOf("A/TitleBar").Max().y, 1440, 0.01);
}

TEST_F(Panels, TabsFollowClicksAndShoulderButtonsAndReopenOnTheFirst) {
    Show(R"({"name": "Tabs", "template": "ui/tabs",
        "with": {"pages": [{"toggle": "@TabA", "uiContent": "@A"}, {"toggle": "@TabB", "uiContent": "@B"}, {"toggle": "@TabC", "uiContent": "@C"}]},
        "slots": {"tabs": [{"name": "Tab${row}", "repeat": ["A", "B", "C"], "template": "ui/tab"}],
                  "pages": [{"name": "$row", "repeat": ["A", "B", "C"], "template": "ui/page"}]}})");
    EXPECT_EQ(Visible("ABC"), "A");
    // Going left from the first tab wraps to the last.
    Press(KeyCode::GamepadLeftShoulder);
    EXPECT_EQ(Visible("ABC"), "C");
    Click("TabB");
    Press(KeyCode::GamepadRightShoulder);
    EXPECT_EQ(Visible("ABC"), "C");
    Panel("Tabs").Hide();
    // Reopening returns to the first tab and must also reset the toggle of C, not just its page.
    Panel("Tabs").Show();
    EXPECT_EQ(Visible("ABC"), "A");
    EXPECT_FALSE(Part<Toggle>("TabC").IsOn());
}

TEST_F(Panels, ATogglerIgnoresItsKeyWhileThePlayerTypes) {
    Show(R"({"name": "A", "active": false, "components": {"UIBase": {}, "UIBlockController": {}}},
            {"name": "Field", "template": "ui/field", "components": {"UIToggler": {"ui": "@A", "keyCode": "I"}}})");
    Click("Field");
    // The field has the focus and takes the letter, so the toggler must not open A.
    Press(KeyCode::I);
    EXPECT_FALSE(UIBlockController::IsBlockController());
    Press(KeyCode::Enter);
    // Enter ends the typing but leaves the field selected, so the toggler has to ask about typing
    // and not about the selection.
    EXPECT_EQ(SelectedName(), "Field");
    EXPECT_FALSE(GenericUtils::IsFocusInputField());
    Press(KeyCode::I);
    EXPECT_TRUE(UIBlockController::IsBlockController());
    // A destroyed panel must give up its block just as a hidden one would, or the controls would
    // stay locked.
    Destroy(Element("A"));
    EXPECT_FALSE(UIBlockController::IsBlockController());
}

TEST_F(Panels, UIClickTellsTheButtonsApart) {
    Show(R"({"name": "A", "components": {"Box": {}, "UIClick": {}}})");
    std::string clicks;
    Part<UIClick>("A").onLeftClick.Add([&] { clicks += 'L'; });
    Part<UIClick>("A").onMiddleClick.Add([&] { clicks += 'M'; });
    Part<UIClick>("A").onRightClick.Add([&] { clicks += 'R'; });
    // The back button is pressed between the others and must raise none of the three events.
    for (const KeyCode button : {KeyCode::MouseRight, KeyCode::MouseBack, KeyCode::MouseLeft, KeyCode::MouseMiddle})
        Click("A", button);
    EXPECT_EQ(clicks, "RLM");
}

} // namespace

} // namespace Orvane::Testing
