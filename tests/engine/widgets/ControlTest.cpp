/*
 * Drives buttons, toggles, sliders, scroll views and dropdowns through simulated input and checks
 * states, geometry and notifications. Each test shows a JSON layout, sends pointer, key, stick or
 * touch input through the fixture, and then reads the controls back. Positions are in interface
 * units with the origin at the bottom left and y growing upwards. Callbacks collect what was
 * notified, so the expected lists also prove which actions stayed silent.
 */
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/Dropdown.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/Slider.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/events/EventSystem.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "support/WidgetTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

class Controls : public WidgetTest {
protected:
    /// "B1" to "B4", two to a row.
    void ShowButtons() {
        Show(R"({"name": "Pad", "components": {"Grid": {"cellSize": 100, "columns": 2}, "OpacityGroup": {}},
                 "children": [{"name": "B${number}", "repeat": 4, "components": {"Picture": {}, "Button": {}}}]})");
        // Only B1 counts, so a click that lands on another button leaves the counter alone.
        Part<Button>("B1").onClick.Add([this] { ++clicks; });
    }

    /// Ten rows of 100 behind a view of 200.
    ScrollView& ShowList() {
        // The content is 10 × 100 = 1000 high in a view of 200, which leaves 800 to scroll. The
        // bar stands directly right of the view, from x 200 to 220.
        Show(
            R"({"name": "List", "components": {"UiRect": {"anchor": "BottomLeft", "size": 200}, "Picture": {}, "ClipArea": {},
                     "ScrollView": {"content": "@Rows", "verticalScrollbar": "@Bar", "wheelStep": 50}},
                 "children": [{"name": "Rows", "components": {"UiRect": "FillTop", "Column": {}},
                     "children": [{"name": "R${number}", "repeat": 10, "components": {"UiRect": {"height": 100}}}]}]},
                {"name": "Bar", "components": {"UiRect": {"anchor": "BottomLeft", "size": [20, 200], "position": [200, 0]},
                     "Picture": {}, "Scrollbar": {"handle": "@Thumb"}}, "children": [{"name": "Thumb", "components": {"Picture": {}}}]})");
        return Part<ScrollView>("List");
    }

    int clicks = 0;
};

TEST_F(Controls, AButtonShowsEachOfItsStates) {
    using enum Selectable::State;
    ShowButtons();
    Button& button = Part<Button>("B1");
    EXPECT_EQ(button.CurrentState(), Normal);
    MoveMouse("B1");
    EXPECT_EQ(button.CurrentState(), Highlighted);
    EXPECT_EQ(button.Area().Tint(), button.tints.highlighted);
    Hold(KeyCode::MouseLeft);
    EXPECT_EQ(button.CurrentState(), Pressed);
    Release(KeyCode::MouseLeft);
    // The pointer has to leave first, or the hover would still decide the state after the release.
    MoveMouse({900, 100});
    EXPECT_EQ(button.CurrentState(), Normal);
    button.Select();
    EXPECT_EQ(button.CurrentState(), Selected);
    Part<OpacityGroup>("Pad").SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), Disabled);
    Click("B1");
    // The one click came from the Hold and Release above; clicking the disabled button adds none.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AButtonAnswersTheLeftButtonATapAndSubmitButNotAStrayEnter) {
    ShowButtons();
    Click("B1", KeyCode::MouseRight);
    EXPECT_EQ(clicks, 0);
    Tap("B1");
    // The tap has already counted once. This Enter adds nothing because no button has been
    // selected for it to submit.
    Press(KeyCode::Enter);
    EXPECT_EQ(clicks, 1);
    Part<Button>("B1").Select();
    Press(KeyCode::GamepadSouth);
    EXPECT_EQ(clicks, 2);
    // With navigation events off, Enter no longer reaches the button although it is still
    // selected, so the count stays at 2.
    EventSystem::Current()->sendNavigationEvents = false;
    Press(KeyCode::Enter);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, EachNavigationModeFindsItsOwnNeighbours) {
    using enum NavigationSetting::Mode;
    ShowButtons();
    // Every case starts at B1 in the grid B1 B2 over B3 B4, so an expected "B1" means that the key
    // moved nothing. The second value of a setting changes Vertical, where Up from the top row
    // reaches B4, but does not carry Automatic past the left edge.
    const struct {
        NavigationSetting setting;
        KeyCode key;
        const char* reached;
    } cases[] = {
        {{Automatic}, KeyCode::Right, "B2"},
        {{Automatic}, KeyCode::GamepadDown, "B3"},
        {{Automatic, true}, KeyCode::Left, "B1"},
        {{Horizontal}, KeyCode::Down, "B1"},
        {{Vertical}, KeyCode::Down, "B3"},
        {{Vertical, true}, KeyCode::Up, "B4"},
        {{None}, KeyCode::Right, "B1"},
        {{.mode = Explicit, .left = &Part<Button>("B4")}, KeyCode::Left, "B4"},
    };
    for (const auto& [setting, key, reached] : cases) {
        // Setting and selection are both renewed, since the case before may have moved the
        // selection away from B1.
        Part<Button>("B1").navigation = setting;
        Part<Button>("B1").Select();
        Press(key);
        EXPECT_EQ(SelectedName(), reached) << EnumName(setting.mode) << " " << EnumName(key);
    }
}

TEST_F(Controls, AHeldStickFindsAStartAndThenRepeats) {
    ShowButtons();
    // The axis is fed once and stays deflected, so the later move comes from repetition and not
    // from new input.
    Input::Feed(GamepadAxisEvent{GamepadAxis::LeftY, -1});
    Step(5);
    // With nothing selected, the first move only picks a starting button. Five frames are too
    // short for a repeat.
    EXPECT_EQ(SelectedName(), "B1");
    StepSeconds(0.5);
    // B3 lies below B1 in the bottom row, so further repeats have nowhere to go and the result
    // does not depend on their number.
    EXPECT_EQ(SelectedName(), "B3");
}

TEST_F(Controls, AScopeTakesTheSelectionKeepsItAndGivesItBack) {
    ShowButtons();
    Show(R"({"name": "Dialog", "active": false, "components": {"FocusScope": {"takesSelection": true}},
             "children": [{"name": "Okay", "components": {"UiRect": {"size": 50}, "Picture": {}, "Button": {}}}]})");
    Part<Button>("B2").Select();
    Element("Dialog")->SetActive(true);
    Step();
    // Left would be a way out towards the pad, but the scope keeps the selection on its own
    // button.
    Press(KeyCode::Left);
    EXPECT_EQ(SelectedName(), "Okay");
    // The earlier selection is back as soon as the dialog is inactive; no frame passes before the
    // check.
    Element("Dialog")->SetActive(false);
    EXPECT_EQ(SelectedName(), "B2");
}

TEST_F(Controls, AToggleGroupSaysOffBeforeOnAndKeepsOneOn) {
    Show(R"({"components": {"Row": {}, "ToggleGroup": {}}, "children": [
        {"name": "T${number}", "repeat": 2, "components": {"UiRect": {"size": 50}, "Picture": {}, "Toggle": {"onMark": "@./Mark"}},
         "children": [{"name": "Mark"}]}]})");
    std::vector<std::string> changes;
    // The name is captured by value because the loop variable is gone by the time a toggle
    // changes; the list outlives the clicks and is captured by reference.
    for (const char* name : {"T1", "T2"})
        Part<Toggle>(name).onValueChanged.Add(
            [&, name](bool on) { changes.push_back(fmt::format("{} {}", name, on)); });
    Click("T1");
    Click("T2");
    // T2 is already on, and the group does not let its last toggle be switched off, so neither
    // this click nor SetIsOn(true) is reported.
    Click("T2");
    Part<Toggle>("T2").SetIsOn(true);
    // Turning T1 on silently also turns T2 off silently: the marks change but the list does not.
    Part<Toggle>("T1").SetIsOnWithoutNotify(true);
    EXPECT_THAT(changes, ElementsAre("T1 true", "T1 false", "T2 true"));
    EXPECT_TRUE(IsShown("T1/Mark"));
    EXPECT_FALSE(IsShown("T2/Mark"));
}

TEST_F(Controls, ASliderFollowsPointerAndKeysAndNotifiesOnlyOfChanges) {
    Show(R"({"name": "S", "components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 20]}, "Picture": {},
             "Slider": {"maxValue": 10, "wholeNumbers": true, "fill": "@Fill"}}, "children": [{"name": "Fill"}]})");
    Slider& slider = Part<Slider>("S");
    std::vector<float> values;
    slider.onValueChanged.Add([&](float value) { values.push_back(value); });
    // 62 of 200 is 0.31, or 3.1 on a scale to 10, which rounds to 3. The fill then covers 3/10 of
    // 200 = 60.
    Click({62, 10});
    EXPECT_FLOAT_EQ(RectOf("Fill").width, 60);
    Press(KeyCode::Right);
    // 4.2 rounds to 4, the value the key has just set, so nothing is reported.
    slider.SetValue(4.2f);
    slider.SetValueWithoutNotify(9);
    // 181 of 200 gives 9.05, which rounds to the 9 set silently above and reports nothing. Moving
    // far past the right end is held at 10, even though the pointer has left the slider's height.
    Drag({181, 10}, {900, 300});
    EXPECT_THAT(values, ElementsAre(3, 4, 10));
}

TEST_F(Controls, AScrollViewFollowsWheelAndScrollbarWithinItsContent) {
    ScrollView& view = ShowList();
    EXPECT_EQ(view.NormalizedPosition().y, 1);
    // Two notches of 50 move the content by 100, one row, so R2 takes the top place at y 100.
    TurnWheel("List", -2);
    EXPECT_FLOAT_EQ(RectOf("R2").y, 100);
    // Nine notches back would be 450, but only 100 was scrolled; the view stops at its top.
    TurnWheel("List", 9);
    EXPECT_FLOAT_EQ(RectOf("R1").y, 100);
    // The thumb shows the visible share: 200/1000 of a bar 200 high is 40.
    EXPECT_NEAR(RectOf("Thumb").height, 40, 0.01);
    // The centre of a thumb 40 high can travel from 20 to 180, so 100 is exactly halfway.
    Drag("Thumb", {210, 100});
    EXPECT_NEAR(view.NormalizedPosition().y, 0.5, 0.001);
    view.SetVerticalPosition(0);
    EXPECT_NEAR(RectOf("R10").y, 0, 0.01);

    // One row of 100 is less than the view of 200. The content returns to the top and the bar,
    // with nothing to scroll, hides.
    for (int row = 2; row <= 10; ++row)
        Element(fmt::format("R{}", row))->SetActive(false);
    Step();
    EXPECT_NEAR(RectOf("R1").y, 100, 0.01);
    EXPECT_FALSE(IsShown("Bar"));
}

TEST_F(Controls, ThrownContentGlidesToAStopButHeldContentStays) {
    ShowList();
    BeginDrag({100, 50}, {100, 150});
    // Holding still before the release uses up the speed of the drag, so the content stays where
    // it was put.
    StepSeconds(0.6);
    Release(KeyCode::MouseLeft);
    StepSeconds(0.5);
    EXPECT_NEAR(RectOf("R2").y, 100, 0.5);

    // Released at once, the content keeps gliding. The drag alone would bring R3 to about 100, so
    // a place above 150 can only come from the throw.
    Drag({100, 50}, {100, 150});
    StepSeconds(3);
    const float rest = RectOf("R3").y;
    EXPECT_GT(rest, 150);
    Step(5);
    // Exact equality is intended: the glide has to end fully, not merely become slow.
    EXPECT_EQ(RectOf("R3").y, rest);
}

TEST_F(Controls, ADropdownOpensWhereThereIsRoomAndClosesOnAChoiceOrOutside) {
    Show(
        R"({"name": "D", "components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 30]}, "Picture": {}, "Label": {},
                 "Dropdown": {"options": ["Low", "Mid", "High"], "caption": "@D", "popup": "@Popup"}},
             "children": [{"name": "Popup", "active": false, "components": {"Column": {}},
                 "children": [{"name": "Item", "components": {"UiRect": {"height": 30}, "Picture": {}, "Label": {}, "Toggle": {}}}]}]})");
    Dropdown& dropdown = Part<Dropdown>("D");
    std::vector<int> values;
    dropdown.onValueChanged.Add([&](int value) { values.push_back(value); });
    Click("D");
    // There is no room below a control at the bottom of the screen, so the list opens above it,
    // three items of 30 each.
    EXPECT_EQ(RectOf("Popup"), (Rect{0, 30, 200, 90}));
    // The items run downwards from the top, so y 45 falls in the last one, from 30 to 60: "High",
    // index 2.
    Click({100, 45});
    EXPECT_EQ(TextOf("D"), "High");
    Click("D");
    Click({900, 500});
    EXPECT_FALSE(dropdown.IsOpen());

    dropdown.Select();
    // Enter opens the list, Up moves from "High" to "Mid", and Enter chooses index 1. The last
    // Enter opens it again and Escape closes it without a choice.
    for (const KeyCode key : {KeyCode::Enter, KeyCode::Up, KeyCode::Enter, KeyCode::Enter, KeyCode::Escape})
        Press(key);
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(SelectedName(), "D");
    // Index 1 does not exist in a list of one. The caption falls back to the remaining option, and
    // the change is not reported.
    dropdown.SetOptions({{"Only"}});
    EXPECT_EQ(TextOf("D"), "Only");
    EXPECT_THAT(values, ElementsAre(2, 1));
}

} // namespace

} // namespace Orvane::Testing
