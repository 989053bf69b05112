/*
 * Compares computed rectangles with hand-worked numbers for anchors, rows, columns, grids, screen
 * changes and world corners. Most tests show a layout on a screen of 1280 × 720 and pass names
 * with expected rectangles to ExpectRect, which allows for rounding. Changes made in between are
 * read back at once, mostly without a frame. The scaler is tested by itself, since its result
 * follows from its settings and the given size.
 */
#include "engine/widgets/layout/Layout.h"
#include "engine/graphics/Screen.h"
#include "engine/widgets/drawing/CanvasScaler.h"
#include "engine/widgets/graphics/Label.h"
#include "support/WidgetTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;

class Layouts : public WidgetTest {
protected:
    static void ExpectRect(const char* path, Rect expected) {
        const Rect actual = RectOf(path);
        // Adds the error of the lower left corner to that of the size, so one small bound covers
        // both.
        EXPECT_LT(Math::Distance(actual.Min(), expected.Min()) + Math::Distance(actual.Size(), expected.Size()), 0.01f)
            << path << " is at " << actual.x << ", " << actual.y << ", " << actual.width << " by " << actual.height;
    }
};

TEST_F(Layouts, AnchorsPlaceARectangleInItsParent) {
    // Margins count left, top, right, bottom. FillTop with [1, 2, 3, 4] gives a width of 1280 - 1
    // - 3 = 1276 and a y of 720 - 2 - 40 = 678; the bottom margin plays no part. A maximum of 0
    // sets no limit, so [400, 0] narrows the width and keeps the full height.
    const struct {
        const char* settings;
        Rect expected;
    } cases[] = {
        {R"({})", {0, 0, 1280, 720}},
        {R"({"size": [100, 50]})", {590, 335, 100, 50}},
        {R"({"height": 50, "margin": [10, 0]})", {10, 335, 1260, 50}},
        {R"({"anchor": "TopRight", "size": 100, "margin": 8})", {1172, 612, 100, 100}},
        {R"({"anchor": "BottomLeft", "size": 100, "position": [5, 7]})", {5, 7, 100, 100}},
        {R"({"anchor": "FillTop", "height": 40, "margin": [1, 2, 3, 4]})", {1, 678, 1276, 40}},
        {R"({"anchorMin": [0.5, 0], "anchorMax": [1, 0.5]})", {640, 0, 640, 360}},
        {R"({"anchor": "Center", "size": 100, "pivot": [0, 0]})", {640, 360, 100, 100}},
        {R"({"maxSize": [400, 0]})", {440, 0, 400, 720}},
    };
    for (const auto& [settings, expected] : cases) {
        SCOPED_TRACE(settings);
        // Doubled braces become single ones in the format string; only the lone pair takes the
        // settings.
        SceneObject* screen = Show(fmt::format(R"({{"name": "A", "components": {{"UiRect": {}}}}})", settings));
        ExpectRect("A", expected);
        // Every case reuses the name "A", so the old screen must be gone before the next is looked
        // up.
        DestroyNow(screen);
    }
}

TEST_F(Layouts, ARowSharesWhatIsLeftAndSkipsInactiveAndFloatingChildren) {
    Show(
        R"({"components": {"UiRect": {"anchor": "BottomLeft", "size": [400, 60]}, "Row": {"spacing": 10, "padding": 5}}, "children": [
        {"name": "Fixed", "components": {"UiRect": {"size": [70, 20]}}},
        {"name": "Badge", "components": {"UiRect": {"floating": true, "anchor": "TopLeft", "size": 10}}},
        {"name": "One", "components": {"UiRect": {"grow": 1}}},
        {"name": "Two", "components": {"UiRect": {"grow": 2}}}]})");
    // Padding leaves 390 × 50, and a height of 20 is centred at 5 + 15 = 20.
    ExpectRect("Fixed", {5, 20, 70, 20});
    // A floating child ignores the padding and takes no place in the row.
    ExpectRect("Badge", {0, 50, 10, 10});
    // 390 - 70 - 2 × 10 leaves 300, shared 1:2 as 100 and 200.
    ExpectRect("One", {85, 5, 100, 50});
    ExpectRect("Two", {195, 5, 200, 50});

    // No frame passes: reading a rectangle lays out on demand.
    Element("One")->SetActive(false);
    // With One gone there is one gap fewer as well: 390 - 70 - 10 = 310.
    ExpectRect("Two", {85, 5, 310, 50});
    Element("Two")->MoveToFirstSibling();
    ExpectRect("Fixed", {325, 20, 70, 20});
}

TEST_F(Layouts, AColumnTakesTheHeightOfItsWrappedText) {
    Show(R"({"name": "Note", "components": {"UiRect": {"anchor": "TopLeft", "width": 120}, "Column": 4}, "children": [
        {"name": "Text", "components": {"Label": {"text": "Short", "size": 20, "lineSpacing": 1}}},
        {"name": "Below", "components": {"UiRect": {"height": 10}}}]})");
    // One line of 20, a gap of 4 and 10 below make 34. It hangs from the top, so y is 720 - 34 =
    // 686.
    ExpectRect("Note", {0, 686, 120, 34});
    Part<Label>("Text").SetText("Rather lengthy sentences");
    // The longer text wraps into three lines: 60 + 4 + 10 = 74.
    ExpectRect("Note", {0, 646, 120, 74});
    ExpectRect("Below", {0, 646, 120, 10});
}

TEST_F(Layouts, ChildAlignmentMovesTheWholeLine) {
    Show(
        R"({"name": "Line", "components": {"UiRect": {"anchor": "BottomLeft", "size": 100}, "Column": {}}, "children": [
        {"name": "A", "components": {"UiRect": {"size": 20}}}, {"name": "B", "components": {"UiRect": {"size": 30}}}]})");
    ExpectRect("A", {0, 80, 20, 20});
    Part<Layout>("Line").SetChildAlignment(Alignment::BottomRight);
    // The two children move as one stack: B rests on the bottom edge, and A stands on B's height
    // of 30.
    ExpectRect("A", {80, 30, 20, 20});
    ExpectRect("B", {70, 0, 30, 30});
}

TEST_F(Layouts, AGridFitsAsManyColumnsAsItCanOrSharesItsWidth) {
    Show(
        R"({"name": "Fitted", "components": {"UiRect": {"anchor": "BottomLeft", "width": 175}, "Grid": {"cellSize": 50, "spacing": 10}},
             "children": [{"name": "C${number}", "repeat": 4, "components": {"UiRect": {}}}]},
            {"name": "Shared", "components": {"UiRect": {"anchor": "BottomLeft", "width": 210}, "Grid": {"columns": 2, "spacing": 10}},
             "children": [{"name": "D${number}", "repeat": 3, "components": {"UiRect": {"height": 30}}}]})");
    // Three columns need 3 × 50 + 2 × 10 = 170 and fit into 175; a fourth would need 230. Four
    // cells thus make two rows, 110 high.
    ExpectRect("Fitted", {0, 0, 175, 110});
    ExpectRect("C3", {120, 60, 50, 50});
    ExpectRect("C4", {0, 0, 50, 50});
    // Without a cell width, two columns share 210 - 10 as 100 each.
    ExpectRect("D2", {110, 40, 100, 30});
}

TEST_F(Layouts, AMovedObjectKeepsItsDistanceFromItsAnchorWhenTheScreenChanges) {
    Show(R"({"name": "A", "components": {"UiRect": {"anchor": "TopRight", "size": 100}}})");
    Element("A")->SetPosition({1200, 700, 0});
    // The anchor lies at (1280, 720), so the distance is (1200 - 1280, 700 - 720).
    EXPECT_EQ(Part<UiRect>("A").AnchoredPosition(), Vector2(-80, -20));
    Screen::ReportSize({3200, 1440});
    Step();
    // The smaller ratio, 1440/720 = 2, sets the scale. The distance becomes (-160, -40) and puts
    // the upper right corner at (3040, 1400); a size of 200 leads to (2840, 1200).
    ExpectRect("A", {2840, 1200, 200, 200});
}

TEST_F(Layouts, WorldCornersFollowRotationAndScale) {
    Show(R"({"name": "A", "rotation": [0, 0, 90], "scale": 2, "components": {"UiRect": {"size": [100, 20]}}})");
    // The lower left corner is (-50, -10) from the centre, doubled to (-100, -20). A quarter turn
    // makes that (20, -100), added to (640, 360).
    EXPECT_LT(Math::Distance(Part<UiRect>("A").WorldCorners()[0], Vector3(660, 260, 0)), 0.01f);
}

TEST(CanvasScaling, FollowsItsMode) {
    CanvasScaler scaler;
    // The width is doubled and the height unchanged; the default takes the smaller ratio, Shrink
    // the larger.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2560, 720}), 1);
    scaler.match = CanvasScaler::Match::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2560, 720}), 2);
    scaler.match = CanvasScaler::Match::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 0.5f;
    // Ratios of 4 and 1 at an even match give their geometric mean, 2, not the average of 2.5.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({5120, 720}), 2);
    scaler.mode = CanvasScaler::Mode::ConstantPixelSize;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({5120, 720}), 1);
}

} // namespace

} // namespace Orvane::Testing
