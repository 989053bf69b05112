/*
 * Moves the selection with keys and gamepad buttons and checks where it lands: inside a group, out
 * of it and back, after a removal and in a scrolled list. Most tests build a group of buttons with
 * a neighbour beside it and read the name of the selected element. A group passes the selection on
 * to one of its children with a short delay, so tests that select a group step 0.2 seconds before
 * they look.
 */
#include "engine/graphics/Screen.h"
#include "engine/scene/Scenes.h"
#include "support/UiTest.h"
#include "ui/shell/navigation/NavigableWidgets.h"
#include "ui/shell/navigation/NavigationGroup.h"
#include "ui/shell/navigation/OnEnableEventOrEventSystemReady.h"

namespace Orvane::Testing {
namespace {

using Engine::EventSystem, Engine::KeyCode;

class KeyNavigation : public UiTest {
protected:
    /// "C1" to "C3" in a column, with "Outside" to their right.
    NavigationGroup& ShowGroup(const char* navigation, bool horizontal) {
        // `navigation` must be a JSON object, and fmt prints the bool as true or false, which JSON
        // accepts. The doubled braces around `number` leave ${number} for the template engine,
        // which counts the repeated buttons.
        Show(fmt::format(
            R"({{"name": "Group", "components": {{"UiRect": {{"anchor": "Left", "width": 200}}, "Column": 10, "NavigationGroup": {{"navigation": {}}}}},
            "children": [{{"name": "C${{number}}", "repeat": 3, "template": "ui/button", "components": {{"NavigationChild": {{"horizontal": {}}}}}}}]}},
            {{"name": "Outside", "template": "ui/button", "components": {{"UiRect": "Right"}}}})",
            navigation, horizontal));
        return Part<NavigationGroup>("Group");
    }
};

TEST_F(KeyNavigation, EverySceneGetsAnEventSystemWhoseSwitchFollowsTheScreensThatAskForIt) {
    // Removes the event system that is already there, so that the one found later has to come from
    // the manager.
    Engine::DestroyNow(Element("EventSystem"));
    AddFiles({{"scenes/empty.json", R"({"type": "Scene"})"},
              {"scenes/menu.json",
               R"({"type": "Scene", "children": [{"name": "Menu", "components": {"UISendNavigationSetup": {}}}]})"}});
    SceneObject* keeper = Spawn(R"({"components": {"EventSystemManager": {}, "OnEnableEventOrEventSystemReady": {}}})");
    // Without this the first Load would destroy the manager and the counter along with the old
    // scene.
    World::KeepAcrossScenes(*keeper);
    int readies = 0;
    // Added after the spawn, so nothing raised during it is counted. The two loads must bring the
    // counter to 2.
    keeper->GetComponent<OnEnableEvent>()->onEnable.Add([&] { ++readies; });

    Engine::Scenes::Load("empty");
    EXPECT_FALSE(EventSystem::Current()->sendNavigationEvents);
    Engine::Scenes::Load("menu");
    Step();
    EXPECT_EQ(EventSystem::Current(), EventSystemManager::CurrentEventSystem());
    EXPECT_TRUE(EventSystem::Current()->sendNavigationEvents);
    Element("Menu")->SetActive(false);
    EXPECT_FALSE(EventSystem::Current()->sendNavigationEvents);
    EXPECT_EQ(readies, 2);
}

TEST_F(KeyNavigation, AGroupOnOneAxisWrapsAround) {
    ShowGroup(R"({"wrapAround": true})", false).Select();
    StepSeconds(0.2);
    EXPECT_EQ(SelectedName(), "C1");
    // Up from the first button wraps to the last. Right then changes nothing although "Outside"
    // lies there, because these children do not navigate horizontally.
    Press(KeyCode::GamepadUp);
    EXPECT_EQ(SelectedName(), "C3");
    Press(KeyCode::GamepadRight);
    EXPECT_EQ(SelectedName(), "C3");
}

TEST_F(KeyNavigation, LeavingAGroupGoesToItsNeighbourAndComingBackToTheLastChild) {
    NavigationGroup& group = ShowGroup(R"({"mode": "Explicit", "right": "@Outside"})", true);
    Button001& outside = Part<Button001>("Outside");
    outside.AddLeftSelectable(&group);
    // A null entry beside the group must not get in the way: Left still leads into the group.
    outside.AddLeftSelectable(nullptr, true);
    Part<Button>("C3").Select();
    Step();
    Press(KeyCode::Right);
    EXPECT_EQ(SelectedName(), "Outside");
    // The group hands the selection to C3, the child it was left from, and not to its first one.
    Press(KeyCode::Left);
    StepSeconds(0.2);
    EXPECT_EQ(SelectedName(), "C3");

    // A neighbour that is not interactable is skipped unless the group's selectDisabledSelectable
    // allows it.
    outside.SetInteractable(false);
    EXPECT_EQ(group.FindNeighbour(Engine::NavigationDirection::Right), nullptr);
    group.selectDisabledSelectable = true;
    EXPECT_EQ(group.FindNeighbour(Engine::NavigationDirection::Right), &outside);
}

TEST_F(KeyNavigation, RemovingTheSelectedChildSelectsTheOneThatTakesItsPlace) {
    ShowGroup("{}", true);
    Part<Button>("C2").Select();
    Destroy(Element("C2"));
    StepSeconds(0.2);
    EXPECT_EQ(SelectedName(), "C3");
    // The links must have closed over the gap, so Up from C3 now reaches C1.
    Press(KeyCode::Up);
    EXPECT_EQ(SelectedName(), "C1");
}

TEST_F(KeyNavigation, AHiddenGroupTakesTheSelectionOnceItIsShown) {
    Show(R"({"name": "Group", "active": false, "components": {"Column": {}, "NavigationGroup": {}}, "children": [
        {"name": "Other", "template": "ui/button", "components": {"NavigationChild": {}}},
        {"name": "Preferred", "template": "ui/button", "components": {"NavigationChild": {"shouldBeFirstSelected": true}}}]})");
    // An inactive group cannot take the selection yet, but it remembers the request and carries it
    // out once shown.
    Part<NavigationGroup>("Group").Select();
    EXPECT_EQ(SelectedName(), "");
    Element("Group")->SetActive(true);
    StepSeconds(0.2);
    // The flag moves "Preferred" to the front of Childs, though it comes second in the JSON; the
    // selection still goes to "Other".
    EXPECT_EQ(SelectedName(), "Other");
    EXPECT_EQ(Part<NavigationGroup>("Group").Childs().front()->Owner().Name(), "Preferred");
}

TEST_F(KeyNavigation, OnlyASelectedWidgetPulsesAndShowsItsRing) {
    Show(R"({"name": "B", "template": "ui/button", "components": {"Button001": {"selectedScaling": 0.05}}})");
    Click("B");
    EXPECT_EQ(Element("B")->LocalScale(), Vector3(1));
    EXPECT_FALSE(IsShown("B/Focus"));
    Part<Button>("B").Select();
    // The pulse depends on the time, so this steps to the moment when the clock reads 1, where the
    // scale is at 1 + 0.05. Less than a second may have passed before this line.
    StepSeconds(1 - Time::Now());
    EXPECT_NEAR(Element("B")->LocalScale().x, 1.05, 0.002);
    EXPECT_TRUE(IsShown("B/Focus"));
    EventSystem::Current()->SetSelected(nullptr);
    Step();
    EXPECT_EQ(Element("B")->LocalScale(), Vector3(1));
}

TEST_F(KeyNavigation, SelectingARowOutOfViewBringsItToTheNearerEdgeAtAnyScale) {
    Engine::Screen::ReportSize({2560, 1440});
    Show(
        R"({"template": "ui/scroll-list", "components": {"UiRect": {"size": 200}}, "slots": {"items": [{"name": "R${number}", "repeat": 20, "template": "ui/list-row"}]}})");
    const Rect first = RectOf("R1");
    Part<Button>("R2").Select();
    // R2 is already in view, so the list must not scroll at all.
    EXPECT_EQ(RectOf("R1"), first);
    Part<Button>("R10").Select();
    // y grows upwards, so R10, coming from below, lines up with the bottom edge of the viewport.
    // R4 is then above the view and lines up with the top edge.
    EXPECT_NEAR(RectOf("R10").y, RectOf("Viewport").y, 0.01);
    Part<Button>("R4").Select();
    EXPECT_NEAR(RectOf("R4").Max().y, RectOf("Viewport").Max().y, 0.01);
}

} // namespace

} // namespace Orvane::Testing
