/*
 * Presses, drags and releases at real positions on the built interface and then checks where
 * objects landed and who their parent is. The drag tests share a fixture that measures the carried
 * icon at rest before each drag, so every ending can be held against that state. The last test has
 * no drag: it moves an object in the world and reads one screen coordinate after each step.
 */
#include "support/UiTest.h"
#include "ui/shell/placement/UIDragHandler.h"
#include "ui/shell/placement/UIFollowWorldObject.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

// Counts a drop only while the handler still allows one, and marks the handler as dropped. After
// the release the test expects CanDrop to be false.
class Bin : public Component, public Engine::IDropListener {
public:
    int taken = 0;

    void OnDrop(const PointerEvent& event) override {
        if (auto* handler = event.dragged->GetComponent<UIDragHandler>(); handler && handler->CanDrop()) {
            handler->SetIsDropped(true);
            ++taken;
        }
    }
};

class Dragging : public UiTest {
protected:
    Dragging() {
        Show(
            R"({"template": "ui/scroll-list", "components": {"UiRect": {"anchor": "Left", "size": [100, 200]}}, "slots": {"items": [
                    {"name": "Slot${number}", "repeat": 10, "template": "ui/slot", "overrides": {"Icon": {"components": {"Picture": {"pointerTarget": true}}}},
                     "components": {"UIDragHandler": {"rootTransform": "@./Carried", "scrollViewAllowing": "AllowVerticalScrolling"}}}]}},
                {"name": "Bin", "components": {"UiRect": {"anchor": "Right", "width": 100, "height": 720}, "Box": {}}})");
        bin = Element("Bin")->AddComponent<Bin>();
        carried = Element("Slot2/Carried");
        // Measured while the icon still sits in its slot, so it must be read before BeginDrag.
        home = UiRect::Of(*carried).WorldRect();
    }

    // Being back means the same parent, the first place among its children and exactly the same
    // rectangle. The list of dragged objects is static, so an entry left in it would outlive the
    // drag.
    void ExpectBackHome() {
        EXPECT_EQ(carried->Parent(), Element("Slot2"));
        EXPECT_EQ(carried->SiblingIndex(), 0);
        EXPECT_EQ(UiRect::Of(*carried).WorldRect(), home);
        EXPECT_TRUE(UIDragHandler::DraggingObjects().empty());
    }

    Bin* bin = nullptr;
    // A Ref can be tested after its object is destroyed, which the last drag test relies on.
    Ref<SceneObject> carried;
    Rect home;
};

TEST_F(Dragging, AnIconKeepsItsSizeIsDroppedAndReturns) {
    BeginDrag("Slot2", "Bin");
    // During the drag the icon is the last child of the whole screen, no longer a child of its
    // slot.
    EXPECT_EQ(Element("Screen")->Children().back(), carried);
    EXPECT_EQ(UiRect::Of(*carried).WorldRect().Size(), home.Size());
    EXPECT_EQ(UiRect::Of(*carried).WorldRect().Center(), RectOf("Bin").Center());
    EXPECT_EQ(UIDragHandler::DraggingObjects().size(), 1u);
    Release(KeyCode::MouseLeft);
    EXPECT_EQ(bin->taken, 1);
    EXPECT_FALSE(Part<UIDragHandler>("Slot2").CanDrop());
    ExpectBackHome();
}

TEST_F(Dragging, ADragAlongTheListScrollsIt) {
    // The move is 5 across and 80 up or down, so it counts as scrolling: the icon stays in its
    // slot and travels the 80 with the list.
    BeginDrag("Slot2", home.Center() + Vector2(5, 80));
    EXPECT_EQ(carried->Parent(), Element("Slot2"));
    EXPECT_NEAR(UiRect::Of(*carried).WorldRect().y, home.y + 80, 0.01);
}

TEST_F(Dragging, ASlotThatIsHiddenInMidDragTakesItsIconBack) {
    BeginDrag("Slot2", "Bin");
    // The icon hangs under the screen at this moment, so hiding the slot does not hide it by
    // itself. The release that follows must find nothing left to drop.
    Element("Slot2")->SetActive(false);
    Element("Slot2")->SetActive(true);
    Release(KeyCode::MouseLeft);
    ExpectBackHome();
}

TEST_F(Dragging, ASlotThatIsDestroyedInMidDragLeavesNothingBehind) {
    BeginDrag("Slot2", "Bin");
    Destroy(Element("Slot2"));
    Step();
    EXPECT_FALSE(carried);
    EXPECT_TRUE(UIDragHandler::DraggingObjects().empty());
}

using Following = UiTest;

TEST_F(Following, AnElementWaitsForACameraGlidesNearbyAndJumpsFar) {
    Show(
        R"({"name": "Tag", "components": {"UiRect": {"anchor": "BottomLeft", "size": 10}, "UIFollowWorldObject": {}}})");
    SceneObject* target = Spawn(R"({"position": [0, 0, 5]})");
    const auto x = [] { return Element("Tag")->Position().x; };
    Part<UIFollowWorldObject>("Tag").SetTargetObject(target);
    Step();
    EXPECT_EQ(x(), 0);

    // A metre is 100 pixels.
    Spawn(R"({"components": {"Camera": {"orthographic": true, "orthographicSize": 3.6}}})");
    Step();
    // Half the view is 3.6 metres or 360 pixels high, and x = 0 lies in the middle of the 1280
    // pixel width, at 640. The tag gets there from 0 in one step.
    EXPECT_NEAR(x(), 640, 0.01);
    target->SetPosition({0.5f, 0, 5});
    Step();
    // Half a metre moves the goal to 690, and one step covers a tenth of the 50 pixels: 640 + 5.
    EXPECT_NEAR(x(), 645, 0.01);
    target->SetPosition({3, 0, 5});
    Step();
    // The goal is now 640 + 300 = 940, which is 295 pixels away, and the tag takes that in a
    // single step.
    EXPECT_NEAR(x(), 940, 0.01);
}

} // namespace

} // namespace Orvane::Testing
