/*
 * Checks which objects hear pointer events, and in what order. Witness components write a line
 * with their owner's name into one shared list, and each test compares that list with the full
 * expected sequence, so a missing or extra event fails too. The fixture empties the list and
 * builds two halves of a screen before each test. Mouse buttons appear as negative pointer ids,
 * and fingers as ids from 0.
 */
#include "engine/widgets/events/EventSystem.h"
#include "support/WidgetTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

// Shared by all witnesses and outliving each test, so the fixture has to clear it.
std::vector<std::string> heard;

class Witness : public Component {
protected:
    void Note(std::string_view what) { heard.push_back(fmt::format("{} {}", Owner().Name(), what)); }
};

class ClickWitness : public Witness, public IPressListener, public IClickListener {
    void OnPointerDown(const PointerEvent& event) override { Note(fmt::format("down {}", event.pointerId)); }
    void OnPointerUp(const PointerEvent& event) override { Note(fmt::format("up {}", event.pointerId)); }
    void OnPointerClick(const PointerEvent& event) override {
        Note(fmt::format("{} x{}", EnumName(event.button), event.clickCount));
    }
};

class DragWitness : public Witness, public IDragListener, public IDropListener {
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    // Deliberately silent, as the number of drag events depends on how many frames the movement
    // takes.
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    // Names the object whose listener took the drag, which may be an ancestor of the one pressed.
    void OnDrop(const PointerEvent& event) override { Note("drop " + event.dragged->Name()); }
};

class HoverWitness : public Witness, public IHoverListener {
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

/// "A" fills the left half of the screen and holds "Inner" in its middle; "B" fills the right half.
class Events : public WidgetTest {
protected:
    Events() {
        heard.clear();
        Show(R"({"name": "A", "components": {"UiRect": {"anchorMax": [0.5, 1]}, "Picture": {}},
                 "children": [{"name": "Inner", "components": {"UiRect": {"size": 100}, "Picture": {}}}]},
                {"name": "B", "components": {"UiRect": {"anchorMin": [0.5, 0]}, "Picture": {}}})");
    }
};

TEST_F(Events, AClickBubblesToTheNearestListenerWithItsButtonAndCount) {
    Element("A")->AddComponent<ClickWitness>();
    // The root listens too, but must hear nothing: the event stops at the nearest listener, A.
    Element("Screen")->AddComponent<ClickWitness>();
    Click("Inner", KeyCode::MouseRight);
    Click("Inner", KeyCode::MouseRight);
    // The second click follows quickly enough to be counted as a double click.
    EXPECT_THAT(heard, ElementsAre("A down -2", "A up -2", "A Right x1", "A down -2", "A up -2", "A Right x2"));
    // The hit list runs from front to back, so the child comes before its parent.
    EXPECT_THAT(EventSystem::HitTest({320, 360}), ElementsAre(Element("Inner"), Element("A")));
}

TEST_F(Events, AClickShorterThanAFrameCounts) {
    Element("A")->AddComponent<ClickWitness>();
    MoveMouse("A");
    // Press and release are both queued before a frame runs. Looking only at the button's state
    // once per frame would miss them.
    Input::Feed(KeyEvent{KeyCode::MouseLeft, true});
    Input::Feed(KeyEvent{KeyCode::MouseLeft, false});
    Step(2);
    EXPECT_THAT(heard, ElementsAre("A down -1", "A up -1", "A Left x1"));
}

TEST_F(Events, APressThatEndsElsewhereIsNoClick) {
    Element("A")->AddComponent<ClickWitness>();
    Element("B")->AddComponent<ClickWitness>();
    Drag("A", "B");
    // The release is told to A, where the press began. B hears nothing, and neither gets a click.
    EXPECT_THAT(heard, ElementsAre("A down -1", "A up -1"));
}

TEST_F(Events, ADragEndsThePressInsideItAndDropsBeforeItEnds) {
    Element("Inner")->AddComponent<ClickWitness>();
    Element("A")->AddComponent<DragWitness>();
    Element("B")->AddComponent<DragWitness>();
    Drag("Inner", "B");
    // Inner hears its release as soon as A's drag begins, so no click can follow. The drop reaches
    // B while the drag is still open, and only then does A hear the end.
    EXPECT_THAT(heard, ElementsAre("Inner down -1", "Inner up -1", "A begin", "B drop A", "A end"));

    heard.clear();
    StepSeconds(1);
    // A movement of 3 is too small to start a drag and still ends as a click.
    Drag({320, 360}, {323, 360});
    EXPECT_THAT(heard, ElementsAre("Inner down -1", "Inner up -1", "Inner Left x1"));
}

TEST_F(Events, HoverReachesAncestorsOnceEach) {
    Element("A")->AddComponent<HoverWitness>();
    Element("Inner")->AddComponent<HoverWitness>();
    Step();
    MoveMouse("Inner");
    MoveMouse({20, 20});
    MoveMouse("B");
    // Moving from Inner to the bare part of A ends only Inner's hover; A was entered already and
    // is not told again.
    EXPECT_THAT(heard, ElementsAre("Inner enter", "A enter", "Inner exit", "A exit"));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverInterface());
    // A locked cursor points at nothing, even though its last position is over B.
    Input::SetCursorLocked(true);
    Step();
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverInterface());
}

TEST_F(Events, EachFingerKeepsWhatItPressedAndACancelledOneDoesNotClick) {
    Element("A")->AddComponent<ClickWitness>();
    Element("B")->AddComponent<ClickWitness>();
    // Fingers 7 and 9 are reported as pointers 0 and 1, in the order in which they touched.
    Finger(7, TouchPhase::Began, "A");
    Finger(9, TouchPhase::Began, "B");
    // Cancelling still sends the release, so a pressed look can end, but no click.
    Finger(7, TouchPhase::Canceled, "A");
    Finger(9, TouchPhase::Ended, "B");
    EXPECT_THAT(heard, ElementsAre("A down 0", "B down 1", "A up 0", "B up 1", "B Left x1"));
}

TEST_F(Events, AnObjectDestroyedInMidDragIsForgotten) {
    Element("A")->AddComponent<DragWitness>();
    Element("B")->AddComponent<DragWitness>();
    BeginDrag("A", "B");
    Destroy(Element("A"));
    // The destruction has to take effect before the release; then neither A's end nor a drop on B
    // is heard.
    Step();
    Release(KeyCode::MouseLeft);
    EXPECT_THAT(heard, ElementsAre("A begin"));
}

} // namespace

} // namespace Orvane::Testing
