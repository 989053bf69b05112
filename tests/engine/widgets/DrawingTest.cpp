/*
 * Examines the draw lists that canvases produce, without rendering a picture. The fixture finds
 * the topmost triangle over a point, measures the drawn extent and records list versions; the
 * tests compare these before and after changing the scene. Colours reveal order, clipping and
 * opacity, while versions reveal repainting. Hit tests stand beside several drawing checks because
 * both must agree on what is visible.
 */
#include "engine/graphics/Camera.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/graphics/Label.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "engine/widgets/graphics/Picture.h"
#include "support/WidgetTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

class Drawing : public WidgetTest {
protected:
    /// The first vertex of the last triangle that is drawn over a point.
    static std::optional<UiVertex> DrawnAt(Vector2 point) {
        std::optional<UiVertex> top;
        // Lists, batches and indices are walked in drawing order and a later hit replaces an
        // earlier one, so what remains is the frontmost. Vertex positions are taken as stored,
        // without toWorld, which suits canvases on the screen only.
        for (const DrawList* list : CollectDrawLists()) {
            for (const UiBatch& batch : list->batches) {
                // The clip holds its minimum in x and y and its maximum in z and w. A triangle
                // outside it would not be visible, so the whole batch is passed over.
                if (!Rect::FromMinMax(batch.clip, {batch.clip.z, batch.clip.w}).Contains(point))
                    continue;
                for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
                    int turns = 0;
                    for (int corner = 0; corner < 3; ++corner) {
                        const Vector2 a = list->vertices[list->indices[i + corner]].position - point;
                        const Vector2 b = list->vertices[list->indices[i + (corner + 1) % 3]].position - point;
                        // The sign of the cross product tells on which side of an edge the point
                        // lies. For the triangle (0,0), (10,0), (0,10), the point (2,2) gives 1
                        // three times, while (12,2) gives both signs.
                        turns += a.x * b.y > a.y * b.x ? 1 : a.x * b.y < a.y * b.x ? -1 : 0;
                    }
                    // Three equal signs mean inside, whichever way the triangle is wound. A point
                    // exactly on an edge adds a 0 and does not count.
                    if (std::abs(turns) == 3)
                        top = list->vertices[list->indices[i]];
                }
            }
        }
        return top;
    }

    // The uneven offset keeps whole-numbered points off the edge shared by a rectangle's two
    // triangles; (50, 50) in a square of 100 would otherwise hit neither. Where nothing is drawn,
    // the colour of a default vertex is returned, which the tests compare with NOTHING.
    static Pixel ColorAt(float x, float y) { return DrawnAt({x + 0.3f, y + 0.1f}).value_or(UiVertex()).color; }

    static Rect DrawnExtent() {
        // Starting from reversed extremes lets the first vertex set both corners. Only the first
        // list is measured, without its clips, and at least one list must exist.
        Vector2 min(1e9f), max(-1e9f);
        for (const UiVertex& vertex : CollectDrawLists().front()->vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return Rect::FromMinMax(min, max);
    }

    // Takes one version per list in drawing order, so comparing two results shows which canvas was
    // painted again.
    static std::vector<uint64_t> Versions() {
        std::vector<uint64_t> versions;
        for (const DrawList* list : CollectDrawLists())
            versions.push_back(list->version);
        return versions;
    }

    static std::shared_ptr<Texture> MakeTexture(int width, int height) {
        std::shared_ptr<Texture> texture = Construct<Texture>();
        texture->SetImage(Image::Filled(width, height, Color::WHITE));
        return texture;
    }

    const Pixel NOTHING{0, 0, 0, 0};
    const Pixel RED{255, 0, 0, 255};
    const Pixel BLUE{0, 0, 255, 255};
};

TEST_F(Drawing, AnUnchangedCanvasIsNotPaintedAgainAndAnInnerOneIsPaintedApart) {
    Show(R"({"name": "Still", "components": {"Label": "Gold"}},
            {"name": "Busy", "components": {"Canvas": {}, "Label": "1"}})");
    const std::vector<uint64_t> before = Versions();
    ASSERT_EQ(before.size(), 2u);
    // Setting the text it already has must not count as a change.
    Part<Label>("Still").SetText("Gold");
    MoveMouse({100, 100});
    Step(3);
    EXPECT_EQ(Versions(), before);

    Part<Label>("Busy").SetText("2");
    // The inner canvas is painted exactly once more, and the outer one keeps its version.
    EXPECT_THAT(Versions(), ElementsAre(before[0], before[1] + 1));
    Element("Still")->SetLocalScale(Vector3(2));
    EXPECT_NE(Versions()[0], before[0]);
}

TEST_F(Drawing, LaterSiblingsAndHigherCanvasesAreInFront) {
    Show(R"({"name": "Red", "components": {"Picture": {"color": "#ff0000"}}},
            {"name": "Blue", "components": {"Canvas": {}, "Picture": {"color": "#0000ff"}}})");
    EXPECT_EQ(ColorAt(10, 10), BLUE);
    // An inner canvas without an order of its own takes its place among its siblings, so moving
    // Red last puts it in front.
    Element("Red")->MoveToLastSibling();
    EXPECT_EQ(ColorAt(10, 10), RED);
    Element("Red")->SetActive(false);
    // Disabling the canvas removes the picture on the same object as well, both from drawing and
    // from hit tests.
    Part<Canvas>("Blue").SetEnabled(false);
    EXPECT_EQ(ColorAt(10, 10), NOTHING);
    EXPECT_TRUE(Canvas::HitTest({10, 10}).empty());

    Part<Canvas>("Blue").SetEnabled(true);
    // Red stays inactive from here on, so a red result can only come from this new canvas.
    auto* other = Spawn(R"({"components": {"Canvas": {"sortOrder": -1}, "Picture": {"color": "#ff0000"}}})");
    EXPECT_EQ(ColorAt(10, 10), BLUE);
    other->GetComponent<Canvas>()->sortOrder = Canvas::TOPMOST_ORDER;
    EXPECT_EQ(ColorAt(10, 10), RED);
}

TEST_F(Drawing, OpacitiesMultiplyAndClipsIntersect) {
    Show(
        R"({"name": "Outer", "components": {"UiRect": {"anchor": "BottomLeft", "size": [100, 200]}, "ClipArea": {}, "OpacityGroup": 0.5},
      "children": [{"components": {"UiRect": {"anchor": "BottomLeft", "size": [200, 100]}, "ClipArea": {}, "OpacityGroup": 0.5},
      "children": [{"components": {"UiRect": {"size": 900}, "Picture": {}}}]}]})");
    // 255 × 0.5 × 0.5 = 63.75, which rounds to 64.
    EXPECT_EQ(ColorAt(50, 50).a, 64);
    // The clips of 100 × 200 and 200 × 100 share only the square of 100. This point lies in the
    // inner clip alone and the next in the outer alone; the picture itself would cover both.
    EXPECT_EQ(ColorAt(150, 50), NOTHING);
    EXPECT_EQ(ColorAt(50, 150), NOTHING);
    EXPECT_EQ(Canvas::HitTest({50, 50}).size(), 1u);
    EXPECT_TRUE(Canvas::HitTest({150, 50}).empty());
    // Set on the outer group, this also takes the nested picture out of hit tests.
    Part<OpacityGroup>("Outer").SetBlocksPointer(false);
    EXPECT_TRUE(Canvas::HitTest({50, 50}).empty());
}

TEST_F(Drawing, AFilledPictureCoversItsShare) {
    using enum Picture::FillFrom;
    Show(
        R"({"name": "Gauge", "components": {"UiRect": {"anchor": "BottomLeft", "size": 100}, "Picture": {"color": "#ff0000"}}})");
    // The points lie just on either side of the fill's edge: 0.3 from the left ends at x 30,
    // between 28 and 32. Round fills start at the top, so a clockwise quarter covers the upper
    // right and three quarters leave out only the upper left.
    const struct {
        Picture::FillFrom from;
        float amount;
        Vector2 inside, outside;
    } cases[] = {
        {Left, 0.3f, {28, 50}, {32, 50}},
        {Right, 0.3f, {72, 50}, {68, 50}},
        {Bottom, 0.3f, {50, 28}, {50, 32}},
        {Top, 0.3f, {50, 72}, {50, 68}},
        {Clockwise, 0.25f, {90, 55}, {90, 45}},
        {Clockwise, 0.75f, {10, 45}, {10, 55}},
        {CounterClockwise, 0.25f, {10, 55}, {60, 90}},
    };
    for (const auto& [from, amount, inside, outside] : cases) {
        SCOPED_TRACE(EnumName(from));
        Part<Picture>("Gauge").SetFillFrom(from);
        Part<Picture>("Gauge").SetFillAmount(amount);
        EXPECT_EQ(ColorAt(inside.x, inside.y), RED);
        EXPECT_EQ(ColorAt(outside.x, outside.y), NOTHING);
    }
}

TEST_F(Drawing, SpritesKeepTheirAspectOrTheirCorners) {
    Show(
        R"({"name": "P", "components": {"UiRect": {"anchor": "BottomLeft", "size": 100}, "Picture": {"keepAspect": true}}})");
    // A picture that keeps its aspect has none to keep before it gets a texture, and draws
    // nothing.
    EXPECT_TRUE(CollectDrawLists().empty());
    Part<Picture>("P").SetTexture(MakeTexture(40, 20));
    // A 2:1 texture in a square of 100 becomes 100 × 50, centred with 25 left below.
    EXPECT_EQ(DrawnExtent(), (Rect{0, 25, 100, 50}));

    const auto frame = MakeTexture(40, 40);
    frame->border = Vector4(10);
    Part<Picture>("P").SetTexture(frame);
    // This point avoids both diagonals of the middle piece, so it falls inside one triangle
    // however the piece is split.
    const UiVertex middle = *DrawnAt({50, 40});
    EXPECT_EQ(middle.position, Vector2(10, 10));
    // The border of 10 in a texture of 40 is a quarter. The v coordinate runs from the top, so the
    // lower border lies at 1 - 0.25 = 0.75.
    EXPECT_EQ(middle.uv, Vector2(0.25f, 0.75f));
}

TEST_F(Drawing, ADrawListNeverNamesATextureThatHasEnded) {
    Show(R"({"name": "P", "components": {"Picture": {}}})");
    auto texture = MakeTexture(4, 4);
    Part<Picture>("P").SetSprite(texture.get());
    EXPECT_EQ(CollectDrawLists()[0]->batches[0].texture, texture.get());
    // This was the only owner, as the picture got a plain pointer. The next list has to carry
    // nullptr instead of the old address.
    texture.reset();
    EXPECT_EQ(CollectDrawLists()[0]->batches[0].texture, nullptr);
}

TEST_F(Drawing, BoxesTextAndOneSpriteShareABatch) {
    Show(R"({"name": "Bag", "components": {"Grid": {"cellSize": 50}}, "children": [
        {"repeat": 100, "components": {"Box": {"fill": "#202020", "radius": 4, "border": 1}, "Label": "99"},
         "children": [{"components": {"Picture#icon": {}}}]}]})");
    const auto icon = MakeTexture(8, 8);
    // All slots get the same texture; the single batch is expected for one sprite shared by a
    // hundred slots, with boxes and text in between.
    for (SceneObject* slot : Element("Bag")->Children())
        slot->Children()[0]->GetComponent<Picture>()->SetSprite(icon.get());
    EXPECT_EQ(CollectDrawLists()[0]->batches.size(), 1u);
}

TEST_F(Drawing, ALongLineSpillsOrIsMadeToFit) {
    Show(R"({"name": "L", "components": {"UiRect": {"anchor": "BottomLeft", "size": [80, 20]},
             "Label": {"text": "A name far too long for its place", "overflow": "Spill"}}})");
    EXPECT_GT(DrawnExtent().width, 200);
    for (const auto overflow : {Label::Overflow::Ellipsis, Label::Overflow::Shrink}) {
        Part<Label>("L").SetOverflow(overflow);
        // Both ways must end near the right edge of 80: between 65 and 85, which also rules out a
        // text cut far too short.
        EXPECT_NEAR(DrawnExtent().Max().x, 75, 10);
    }
}

TEST_F(Drawing, ALabelsOwnColourLeavesItsTagsAndOutlineAlone) {
    Show(
        R"({"components": {"Label": {"text": "a<color=#0000ff>b</color>", "color": "#ff0000", "outline": 1, "outlineColor": "#00ff00"}}})");
    const std::vector<UiVertex>& vertices = CollectDrawLists()[0]->vertices;
    // Two letters, each with an outline and a face of four vertices, make 16. The outlines come
    // first, so the face of "a" starts at 8 and that of "b" at 12.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(vertices[0].color, Pixel(0, 255, 0, 255));
    EXPECT_LT(vertices[0].edge, vertices[8].edge);
    EXPECT_EQ(vertices[8].color, RED);
    EXPECT_EQ(vertices[12].color, BLUE);
}

TEST_F(Drawing, ACanvasInTheWorldMovesWithoutRepaintingAndIsHitThroughTheCamera) {
    Spawn(R"({"components": {"Camera": {}}})");
    // 100 units at a scale of 0.01 give a sign one unit wide, so moving it by 2 clears the centre
    // of the screen.
    SceneObject* sign = Spawn(R"({"position": [0, 0, 5], "scale": 0.01,
        "components": {"Canvas": {"mode": "World"}, "UiRect": {"size": 100}}, "children": [{"components": {"Picture": {}}}]})");
    EXPECT_EQ(Canvas::HitTest({640, 360}).size(), 1u);
    const std::vector<uint64_t> before = Versions();
    sign->SetPosition({2, 0, 5});
    EXPECT_TRUE(Canvas::HitTest({640, 360}).empty());
    EXPECT_EQ(Versions(), before);
    EXPECT_TRUE(CollectDrawLists()[0]->inWorld);
    // Column 3 of the matrix holds the translation; the move appears there and leaves the vertices
    // untouched.
    EXPECT_EQ(CollectDrawLists()[0]->toWorld[3].x, 2);
}

} // namespace

} // namespace Orvane::Testing
