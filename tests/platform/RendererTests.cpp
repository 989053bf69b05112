/*
 * Draws small scenes in a real window, captures the frame and checks single pixels, pixel counts
 * and draw statistics. The Frames fixture provides a camera whose view maps world units straight
 * to picture positions, together with helpers that place boxes, sheets and lights. A test builds
 * its scene, calls Draw, and then reads the captured picture through At, so a change to the scene
 * shows only after another Draw. Ambient light is black at the start, and boxes are unlit unless
 * asked otherwise, so each expected colour can be worked out by hand.
 */
#include "engine/base/Files.h"
#include "engine/graphics/Atmosphere.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/ShapeMesh.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/graphics/SpriteView.h"
#include "engine/graphics/Texture.h"
#include "engine/widgets/graphics/Picture.h"
#include "platform/ImageFiles.h"
#include "platform/WindowTest.h"

namespace Orvane::Engine {
namespace {

MATCHER_P(Shows, color, fmt::format("shows #{}", Color(color).ToHex())) {
    *result_listener << fmt::format("which is {}, {}, {}", arg.r, arg.g, arg.b);
    // Allows a difference of 2 in each channel for rounding and leaves out alpha. The channels are
    // widened to signed integers first, since the difference of two bytes could not go below zero.
    return glm::all(glm::lessThanEqual(glm::abs(glm::ivec3(arg) - glm::ivec3(ToPixel(color))), glm::ivec3(2)));
}

Color Grey(int level) {
    const float value = float(level) / 255;
    return {value, value, value};
}

/// The camera looks along +Z at a black background, and shows x and y from -5 to 5.
class Frames : public Testing::WindowTest {
protected:
    Frames() {
        // Red, green, blue and white quarters, as one reads.
        AddFiles(
            {{"box.json", R"({"type": "ShapeMesh"})"},
             {"quarters.svg", R"(<svg width="100" height="100"><rect width="50" height="50" fill="#f00"/>
                      <rect x="50" width="50" height="50" fill="#0f0"/><rect y="50" width="50" height="50" fill="#00f"/>
                      <rect x="50" y="50" width="50" height="50" fill="#fff"/></svg>)"},
             {"white.svg", R"(<svg width="100" height="100"><rect width="100" height="100" fill="#fff"/></svg>)"}});
        // The orthographic view makes the distance irrelevant to size: one unit is a tenth of the
        // picture at any depth.
        camera = Spawn(R"({"position": [0, 0, -10], "components": {"Camera":
            {"orthographic": true, "background": "Color", "backgroundColor": "black"}}})")
                     ->GetComponent<Camera>();
        // Without ambient light a lit surface shows only what the test's own lights give it.
        Atmosphere::Current().ambientLight = Color::BLACK;
    }

    static MeshView& AddBox(Vector3 position, Vector3 size, Color color, bool lit = false) {
        auto* view = World::Create()->AddComponent<MeshView>();
        view->Owner().SetLocalPose(position, {}, size);
        view->mesh = Assets::Load<Mesh>("box");
        // The view gets materials of its own before they are changed, so that one box's colour
        // does not reach the others.
        view->OwnMaterials()[0]->color = color;
        view->materials[0]->lit = lit;
        return *view;
    }

    /// Blended and seen through its front and its back, as a faded crown is, and laying its depth first.
    static Material& AddSheet(Vector3 position, Vector3 size) {
        // Black at an alpha of 0.3 leaves 70 percent of what lies behind, so red seen through one
        // face is 0.7.
        Material& sheet = *AddBox(position, size, Color::BLACK.WithAlpha(0.3f)).materials[0];
        sheet.doubleSided = true;
        sheet.properties["_DstBlend"] = 10;
        sheet.properties["_ZWrite"] = 0;
        sheet.properties["_ZPrepass"] = 1;
        return sheet;
    }

    /// Red things blended in four ways, at x -3, -1, 1 and 3 and the depth given: a mesh, a sprite, a canvas in the
    /// world and a particle.
    void AddBlendedInFourWays(float z) {
        AddBox({-3, 0, z}, Vector3(1), Color::RED).materials[0]->blending = Blending::Alpha;
        Spawn(R"({"components": {"SpriteView": {"sprite": "white.svg", "color": "red"}}})")->SetPosition({-1, 0, z});
        // A size of 10 at a scale of 0.1 makes the canvas one unit wide, like the other three.
        // Gaps remain between them, at x -2 for example.
        Spawn(R"({"scale": 0.1,
            "components": {"UiRect": {"size": 10}, "Canvas": {"mode": "World"}, "Picture": {"color": "red"}}})")
            ->SetPosition({1, 0, z});
        // One particle without speed, radius or further emission stays exactly at its emitter.
        Spawn(R"({"components": {"ParticleEmitter":
            {"burst": 1, "rate": 0, "radius": 0, "speed": 0, "size": 1, "color": "red"}}})")
            ->SetPosition({3, 0, z});
    }

    static Light& AddSun(Vector3 angles) {
        auto* sun = World::Create()->AddComponent<Light>();
        sun->Owner().SetEulerAngles(angles);
        return *sun;
    }

    // Runs a frame and keeps its picture for At and CountPixels, which otherwise go on reading the
    // previous one.
    void Draw() {
        Step();
        picture = Screen::Capture().value();
    }

    // Turns world units into a pixel and flips y, as pictures count rows from the top. The point
    // (0, 0) is the middle; x must stay below 5 and y above -5, or the index falls outside the
    // picture.
    Pixel At(float x, float y) const { return picture.At(int((x + 5) / 10 * SIDE), int((5 - y) / 10 * SIDE)); }

    // Three differently coloured corners are enough to tell the upright picture from one that is
    // mirrored, flipped or turned.
    void ExpectQuartersAround(Vector2 center, float reach) const {
        EXPECT_THAT(At(center.x - reach, center.y + reach), Shows(Color::RED));
        EXPECT_THAT(At(center.x + reach, center.y + reach), Shows(Color::GREEN));
        EXPECT_THAT(At(center.x - reach, center.y - reach), Shows(Color::BLUE));
    }

    int CountPixels(auto matches) const { return int(std::ranges::count_if(picture.pixels, matches)); }

    Camera* camera;
    Image picture;
};

TEST_F(Frames, NearerHidesFartherAndUnlitColoursComeOutAsWritten) {
    const Color rust{0.7f, 0.35f, 0.02f};
    AddBox({2, 2, 0}, Vector3(2), rust);
    // The blue box is larger and farther: it covers 0 to 4 and the rust one 1 to 3, so at 2 the
    // nearer wins and at 3.5 only blue is left.
    AddBox({2, 2, 4}, Vector3(4), Color::BLUE);
    AddBox({-3, -3, 0}, Vector3(2), Color::RED).forcedOff = true;
    AddBox({3, -3, 0}, Vector3(2), Color::RED).Owner().SetLayer(5);
    camera->layers = LayerMask::Of(0);
    Draw();
    EXPECT_THAT(At(2, 2), Shows(rust));
    EXPECT_THAT(At(3.5f, 3.5f), Shows(Color::BLUE));
    EXPECT_THAT(At(-3, -3), Shows(Color::BLACK));
    EXPECT_THAT(At(3, -3), Shows(Color::BLACK));
}

TEST_F(Frames, LightAddsUpLinearlyAlsoOnMirroredAndVertexColouredMeshes) {
    AddBox({-3, 0, 0}, Vector3(2), Color::WHITE, true);
    // A negative scale turns the faces' winding around. The front must still be drawn and lit like
    // that of the first box.
    AddBox({0, 0, 0}, {-2, 3, 1}, Color::WHITE, true);
    auto* painted = Assets::Create<ShapeMesh>();
    // A box has four corners on each of its six faces, so it needs 24 colours, one for each
    // vertex.
    painted->colors.assign(24, {0.5f, 0.5f, 0.5f, 1});
    painted->Build();
    AddBox({3, 0, 0}, Vector3(2), Color::WHITE, true).mesh = painted;
    // At 60 degrees the cosine is 0.5, so half the light reaches the faces. The vertex colour
    // halves that again, in linear space.
    AddSun({0, 60, 0}).castShadows = false;
    Draw();
    // Half the light is 188 in sRGB, and a quarter 137.
    EXPECT_THAT(At(-3, 0), Shows(Grey(188)));
    EXPECT_THAT(At(0, 0), Shows(Grey(188)));
    EXPECT_THAT(At(3, 0), Shows(Grey(137)));
}

TEST_F(Frames, ShadowFallsAwayFromTheSunUnlessSwitchedOff) {
    MeshView& wall = AddBox({0, 0, 3.5f}, {20, 20, 1}, Color::WHITE, true);
    MeshView& caster = AddBox({-2, 0, 0}, Vector3(1), Color::WHITE, true);
    // The wall's face is at z 3, and light at 45 degrees moves sideways as far as it goes forward.
    // The shadow of the box at x -2 is therefore centred on x 1.
    AddSun({0, 45, 0});
    // The cosine of 45 degrees, about 0.707, comes out as 219 in sRGB.
    const Color sunlit = Grey(219);
    for (const ShadowQuality quality : {ShadowQuality::Hard, ShadowQuality::Soft}) {
        Quality::Current().SetShadows(quality);
        Draw();
        EXPECT_THAT(At(1, 0), Shows(Color::BLACK));
        // The shadow covers about 2 by 1 of the 10 by 10 units, or 2 percent. More dark pixels
        // than that would mean that surfaces shade themselves.
        EXPECT_GT(CountPixels([&](Pixel pixel) { return testing::Value(pixel, Shows(sunlit)); }), SIDE * SIDE * 0.96);
    }

    // Draws again on every call, so that each switch takes effect before the pixel is read.
    const auto isShadowed = [&] { return Draw(), At(1, 0).r < 100; };
    wall.receiveShadows = false;
    EXPECT_FALSE(isShadowed());
    wall.receiveShadows = true;
    caster.shadowCasting = ShadowCasting::Off;
    EXPECT_FALSE(isShadowed());
    // The box itself is no longer drawn, but its shadow still falls.
    caster.shadowCasting = ShadowCasting::Only;
    EXPECT_TRUE(isShadowed());
    // The wall's face is 13 units from the camera at z -10, beyond the distance of 8.
    Quality::Current().SetShadowDistance(8);
    EXPECT_FALSE(isShadowed());
}

TEST_F(Frames, OnlyCastersWhoseShadowsMayFallIntoViewAreDrawnForThem) {
    AddBox({0, 0, 3.5f}, {20, 20, 1}, Color::WHITE, true);
    // Both stand beside the view. The sun throws the shadow of the one on the left into it, and the other's away.
    const MeshView& left = AddBox({-8, 0, 0}, Vector3(1), Color::WHITE, true);
    const MeshView& right = AddBox({8, 0, 0}, Vector3(1), Color::WHITE, true);
    AddSun({0, 45, 0});
    Quality::Current().SetShadows(ShadowQuality::Hard);
    Draw();
    // The left box at x -8 throws its shadow to between -6 and -4, so its edge reaches into the
    // view, which starts at -5.
    EXPECT_THAT(At(-4.5f, 0), Shows(Color::BLACK));
    EXPECT_THAT(At(-2, 0), Shows(Grey(219)));
    // Drawing for the shadow alone counts as drawn, even though the box stands outside the view.
    EXPECT_TRUE(left.WasDrawnLately());
    EXPECT_FALSE(right.WasDrawnLately());
}

TEST_F(Frames, LampLightsOnlyWithinItsRange) {
    AddBox({0, 0, 1.5f}, {20, 20, 1}, Color::WHITE, true);
    Spawn(R"({"position": [-2, 0, 0], "components": {"Light": {"kind": "Lamp", "color": "red", "range": 3}}})");
    Draw();
    EXPECT_GT(At(-2, 0).r, 200);
    EXPECT_EQ(At(-2, 0).g, 0);
    // The wall's face is at z 1, so this point is about 3.6 units from the lamp, more than its
    // range of 3.
    EXPECT_THAT(At(1.5f, 0), Shows(Color::BLACK));
}

TEST_F(Frames, FogHidesWhatIsFarAndTheSkyDarkensAtNight) {
    // In perspective the coordinates given to At are only places in the picture, no longer world
    // positions.
    camera->orthographic = false;
    camera->background = Camera::Background::Sky;
    Atmosphere::Current() = {.skyColor = Color::BLUE,
                             .horizonColor = Color::BLUE,
                             .fogColor = Color::GREEN,
                             .fog = true,
                             .fogStart = 20,
                             .fogEnd = 50,
                             .followsSun = true};
    // The front of this box is 9 units from the camera, before the fog starts at 20. That of the
    // next is 70 away, past its end at 50, and turns fully green.
    AddBox({-2, 0, 0}, Vector3(2), Color::RED);
    AddBox({20, 20, 70}, Vector3(20), Color::RED);
    Light& sun = AddSun({60, 0, 0});
    Draw();
    EXPECT_THAT(At(-2, 0), Shows(Color::RED));
    EXPECT_THAT(At(2.3f, 2.3f), Shows(Color::GREEN));
    EXPECT_EQ(At(-3, 4).b, 255);

    // The sun now shines from below the horizon, and followsSun darkens the sky with it.
    sun.Owner().SetEulerAngles({-60, 0, 0});
    Draw();
    EXPECT_LT(At(-3, 4).b, 80);
}

TEST_F(Frames, TransparentThingsBlendFromBackToFront) {
    // The first is made transparent the way a fade does it.
    AddBox({0, 0, 0}, Vector3(2), Color::RED.WithAlpha(0.5f)).materials[0]->properties["_DstBlend"] = 10;
    AddBox({0, 0, 4}, Vector3(2), Color::BLUE.WithAlpha(0.5f)).materials[0]->blending = Blending::Alpha;
    AddBox({3, 0, 4}, Vector3(2), Color::RED);
    AddBox({3, 0, 0}, Vector3(2), Color::GREEN).materials[0]->blending = Blending::Additive;
    AddBox({-3, 0, 0}, Vector3(2), Color::RED.WithAlpha(0.4f)).materials[0]->blending = Blending::Cutout;
    Draw();
    // Half blue over black gives 0.5 blue; half red over that leaves 0.25 blue. The nearer box was
    // added first, so the order must come from depth.
    EXPECT_THAT(At(0, 0), Shows(Color{0.5f, 0, 0.25f}));
    EXPECT_THAT(At(3, 0), Shows(Color::YELLOW));
    // An alpha of 0.4 falls below the cutout's threshold, so nothing is drawn at all.
    EXPECT_THAT(At(-3, 0), Shows(Color::BLACK));
}

TEST_F(Frames, ASheetShowsOnlyItsNearestFaceOverWhatIsBehind) {
    // Each box is seen through its front and its back; the left one lays its depth first.
    for (const bool isSheet : {true, false}) {
        const float x = isSheet ? -3 : 3;
        AddBox({x, 0, 4}, Vector3(2), Color::RED);
        Material& faded = *AddBox({x, 0, 0}, Vector3(2), Color::BLACK.WithAlpha(0.3f)).materials[0];
        faded.doubleSided = true;
        faded.properties["_DstBlend"] = 10;
        faded.properties["_ZWrite"] = 0;
        if (isSheet)
            faded.properties["_ZPrepass"] = 1;
    }
    Draw();
    EXPECT_THAT(At(-3, 0), Shows(Color{0.7f, 0, 0}));
    // Without the depth laid first both faces darken the red, 0.7 * 0.7 = 0.49; with it only the
    // nearest does.
    EXPECT_THAT(At(3, 0), Shows(Color{0.49f, 0, 0}));
}

TEST_F(Frames, WhatIsBlendedBehindASheetShowsThroughItThoughItsMiddleIsNearer) {
    // All four stand inside the sheet's box, behind its near face and nearer than its middle, as the hero's name plate
    // does under a crown.
    AddSheet({0, 0, 0}, {10, 2, 4});
    AddBlendedInFourWays(-1);
    Draw();
    for (const float x : {-3, -1, 1, 3})
        EXPECT_THAT(At(x, 0), Shows(Color{0.7f, 0, 0})) << "at " << x;
    EXPECT_THAT(At(-2, 0), Shows(Color::BLACK));
}

TEST_F(Frames, WhatIsBlendedWhollyInFrontOfASheetTakesNoTintFromIt) {
    // All four stand between the camera and the sheet's near face, as a particle or a window's glass before a faded
    // crown; a blended mesh behind the sheet is tinted.
    AddSheet({0, 0, 0}, {10, 4, 4});
    AddBlendedInFourWays(-5);
    // This box at z 4 lies behind the same sheet that the four stand in front of, so a single
    // order has to serve both.
    AddBox({0, 1.5f, 4}, Vector3(1), Color::RED).materials[0]->blending = Blending::Alpha;
    Draw();
    for (const float x : {-3, -1, 1, 3})
        EXPECT_THAT(At(x, 0), Shows(Color::RED)) << "at " << x;
    EXPECT_THAT(At(0, 1.5f), Shows(Color{0.7f, 0, 0}));
    EXPECT_THAT(At(-2, 0), Shows(Color::BLACK));
}

TEST_F(Frames, TexturesStandUprightOnMeshesSpritesAndTiles) {
    AddBox({-3, 3, 0}, Vector3(3), Color::WHITE).materials[0]->texture = Assets::Load<Texture>("quarters.svg");
    Spawn(R"({"position": [3, 3, 0], "scale": 3, "components": {"SpriteView": {"sprite": "quarters.svg"}}})");
    // The rows are listed from the top and the map's origin is its lower left corner: "w" lies
    // around (-3, -3), "q" around (-1, -1), and the dot leaves its cell empty.
    Spawn(R"({"position": [-4, -4, 0], "components": {"TileMap":
        {"cellSize": 2, "rows": [".q", "w"], "tiles": {"q": "quarters.svg", "w": "white.svg"}}}})");
    Spawn(
        R"({"position": [3, -3, 0], "scale": 3, "components": {"SpriteView": {"sprite": "quarters.svg", "flipX": true}}})");
    Draw();
    ExpectQuartersAround({-3, 3}, 0.7f);
    ExpectQuartersAround({3, 3}, 0.7f);
    ExpectQuartersAround({-1, -1}, 0.5f);
    EXPECT_THAT(At(-3, -3), Shows(Color::WHITE));
    EXPECT_THAT(At(-3, -1), Shows(Color::BLACK));
    // Flipped, the red quarter is at the upper right.
    EXPECT_THAT(At(3.7f, -2.3f), Shows(Color::RED));
}

TEST_F(Frames, SortingOrderOutranksDistance) {
    Spawn(R"({"position": [0, 0, -1], "components": {"SpriteView": {"sprite": "white.svg", "color": "red"}}})");
    auto* farther = Spawn(R"({"components": {"SpriteView": {"sprite": "white.svg"}}})")->GetComponent<SpriteView>();
    Draw();
    // Both sprites have the same sorting order at first, so the nearer red one is on top.
    EXPECT_THAT(At(0, 0), Shows(Color::RED));
    farther->sortingOrder = 1;
    Draw();
    EXPECT_THAT(At(0, 0), Shows(Color::WHITE));
    EXPECT_EQ(devices.LastFrame().drawCalls, 1);
}

TEST_F(Frames, LinesParticlesAndDebugLinesAppearWhereTheyAre) {
    Spawn(
        R"({"components": {"LineView": {"points": [[-4, 3, 0], [4, 3, 0]], "startWidth": 1, "endWidth": 1, "color": "red"}}})");
    Spawn(
        R"({"components": {"ParticleEmitter": {"burst": 1, "rate": 0, "radius": 0, "speed": 0, "size": 2, "color": "blue"}}})");
    Draw();
    // The line is one unit wide around y 3, so it ends at 3.5, between these two points.
    EXPECT_THAT(At(2, 3.3f), Shows(Color::RED));
    EXPECT_THAT(At(2, 3.7f), Shows(Color::BLACK));
    EXPECT_THAT(At(0, 0), Shows(Color::BLUE));
    // The particle is round: this point lies about 1.27 from its middle, outside the radius of 1.
    EXPECT_THAT(At(0.9f, 0.9f), Shows(Color::BLACK));

    DebugLines::Draw({-4, -3, 0}, {4, -3, 0}, Color::GREEN);
    // Captured without a step, because a debug line lasts for one frame only and the next Draw no
    // longer shows it.
    picture = Screen::Capture().value();
    EXPECT_THAT(At(0, -3), Shows(Color::GREEN));
    Draw();
    EXPECT_THAT(At(0, -3), Shows(Color::BLACK));
}

TEST_F(Frames, SkinsFollowTheirOwnBonesInOneCallAndArePosedOnlyWhenSeen) {
    auto* mesh = Assets::Create<ShapeMesh>();
    mesh->joints.assign(24, {0, 1, 0, 0});
    // Every vertex follows the second bone by three quarters. Moving that bone by 2 * x shifts the
    // mesh by 1.5 * x, so the one at x 2 shows up at y 3 and the one at -2 at y -3.
    mesh->weights.assign(24, {0.25f, 0.75f, 0, 0});
    mesh->inverseBindPoses.resize(2);
    mesh->Build();
    Atmosphere::Current() = {.ambientLight = Color::WHITE, .groundTint = Color::WHITE};

    std::set<float> posed;
    for (const float x : {-2.0f, 2.0f, 50.0f}) {
        auto* view = World::Create()->AddComponent<SkinnedMeshView>();
        view->Owner().SetPosition({x, 0, 0});
        view->mesh = mesh;
        view->bones = {&view->Owner(), view->Owner().CreateChild("Tip")};
        // The bones are moved in the last call before drawing. The view at x 50 is out of sight,
        // so its handler must not run.
        view->onWillDraw.Add([&posed, view, x] {
            posed.insert(x);
            view->bones[1]->SetLocalPosition({0, 2 * x, 0});
        });
    }
    Draw();
    EXPECT_THAT(At(-2, -3), Shows(Color::WHITE));
    EXPECT_THAT(At(2, 3), Shows(Color::WHITE));
    EXPECT_THAT(At(2, 0), Shows(Color::BLACK));
    EXPECT_EQ(devices.LastFrame().drawCalls, 1);
    EXPECT_THAT(posed, testing::ElementsAre(-2, 2));
}

TEST_F(Frames, LikeMeshesShareACallAndUnseenOnesCostNothing) {
    // The original stands behind the camera, which is at z -10, and so is not drawn.
    const MeshView& original = AddBox({0, 0, -50}, Vector3(0.1f), Color::RED);
    for (int i = 0; i < 300; ++i)
        Instantiate(original, Vector3(float(i) / 10 + 0.1f, 0, 0), {});
    Draw();
    EXPECT_EQ(devices.LastFrame().drawCalls, 1);
    // The copies are 0.1 apart from x 0.1 on, so 50 of the 300 lie in view, with 12 triangles
    // each. One box more or less at the edge is allowed.
    EXPECT_NEAR(devices.LastFrame().triangles, 50 * 12, 12);
    EXPECT_FALSE(original.WasDrawnLately());
}

TEST_F(Frames, CamerasDrawInOrderWithinTheirViewports) {
    // Spawned before the camera with the lower order, and both cover the upper right quarter. Red
    // there shows that the order decides, not the time of creation.
    Spawn(
        R"({"components": {"Camera": {"order": 2, "viewport": [0.5, 0.5, 0.5, 0.5], "background": "Color", "backgroundColor": "red"}}})");
    Spawn(
        R"({"components": {"Camera": {"order": 1, "viewport": [0.5, 0, 0.5, 1], "background": "Color", "backgroundColor": "blue"}}})");
    Draw();
    EXPECT_THAT(At(3, 3), Shows(Color::RED));
    EXPECT_THAT(At(3, -3), Shows(Color::BLUE));
    EXPECT_THAT(At(-3, 3), Shows(Color::BLACK));
}

TEST_F(Frames, RenderTextureShowsUprightInTheUiAndSurvivesResizing) {
    // The sprite is 100 units away from the main camera, so it can reach the picture only through
    // the render texture.
    Spawn(R"({"position": [100, 0, 5], "scale": 10, "components": {"SpriteView": {"sprite": "quarters.svg"}}})");
    RenderTexture* texture = Spawn(R"({"position": [100, 0, 0], "components": {"Camera":
        {"orthographic": true, "targetTexture": {"type": "RenderTexture", "size": 64}}}})")
                                 ->GetComponent<Camera>()
                                 ->targetTexture;
    Spawn(R"({"components": {"Canvas": {}, "Picture": {}}})")->GetComponent<Picture>()->SetSprite(texture);
    Draw();
    ExpectQuartersAround({}, 3);
    // A new size and multisampling both call for new buffers, while the picture goes on using the
    // same texture object.
    texture->SetSize(32, 32);
    Quality::Current().SetAntiAliasing(4);
    Draw();
    ExpectQuartersAround({}, 3);
}

TEST_F(Frames, MultisamplingSoftensEdgesAndScalingKeepsThePicture) {
    AddBox({1, 1, 0}, Vector3(4), Color::WHITE).Owner().SetEulerAngles({0, 0, 20});
    const auto isInBetween = [](Pixel pixel) { return pixel.r > 20 && pixel.r < 235; };
    Draw();
    // Without multisampling a pixel is either inside the white box or outside it, even along the
    // tilted edges.
    EXPECT_EQ(CountPixels(isInBetween), 0);
    // Covers multisampling alone, a halved resolution alone, whose enlargement also softens edges,
    // and both together.
    for (const auto& [samples, scale] : {std::pair(8, 1.0f), std::pair(0, 0.5f), std::pair(2, 0.5f)}) {
        Quality::Current().SetAntiAliasing(samples);
        Quality::Current().SetResolutionScale(scale);
        Draw();
        EXPECT_GT(CountPixels(isInBetween), 100);
        EXPECT_THAT(At(2, 2), Shows(Color::WHITE));
        EXPECT_THAT(At(-2, -2), Shows(Color::BLACK));
    }
}

TEST_F(Frames, DamagedTextureShowsAPlaceholderAndIsLoggedOnce) {
    using namespace std::string_literals;
    // The string literal suffix keeps the zero bytes in the data, where a plain C string would end
    // at the first. The file breaks off right after its header has begun.
    AddFiles({{"cut.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40"s}});
    AddBox({0, 0, 1}, {8, 8, 1}, Color::WHITE).materials[0]->texture = Assets::Load<Texture>("cut.png");
    Spawn(R"({"components": {"SpriteView": {"sprite": "cut.png"}}})");
    Draw();
    EXPECT_THAT(At(-3, 3), Shows(Color::MAGENTA));
    // Two views use the damaged file, yet it is reported once.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("cut.png")));
}

TEST_F(Frames, UiLiesOverTheSceneIsClippedAndFollowsItsTexture) {
    AddBox({0, 0, 0}, Vector3(10), Color::BLUE);
    auto* image = Spawn(R"({"components": {"Canvas": {}}, "children": [
        {"components": {"UiRect": {"anchor": "BottomLeft", "size": 100}, "ClipArea": {}}, "children": [
            {"components": {"UiRect": {"anchor": "BottomLeft", "size": 150}, "Picture": {}}}]},
        {"components": {"UiRect": {"anchor": "TopRight", "size": 100}, "Label": {"text": "H", "size": 70}}}]})")
                      ->FindInChildren<Picture>();
    auto* texture = Assets::Create<Texture>();
    image->SetSprite(texture);
    for (const Color color : {Color::RED, Color::GREEN, Color::YELLOW}) {
        // The texture object stays the same and only its image changes, so the interface must
        // notice the new content in each round.
        texture->SetImage(Image::Filled(8, 8, color));
        Draw();
        // The clip area of 100 pixels ends in the middle of the picture. The image inside it is
        // 150 wide, so without clipping the second point would show it as well.
        EXPECT_THAT(At(-0.2f, -0.2f), Shows(color));
        EXPECT_THAT(At(0.2f, -0.2f), Shows(Color::BLUE));
    }
    // Yellow has no blue and the scene's blue no red, so only the white letter is counted.
    const int ink = CountPixels([](Pixel pixel) { return pixel.r > 200 && pixel.b > 200; });
    EXPECT_THAT(ink, testing::AllOf(testing::Gt(400), testing::Lt(1500)));
}

TEST_F(Frames, CanvasInTheWorldIsHiddenByWhatStandsBeforeIt) {
    Spawn(
        R"({"scale": 0.1, "components": {"UiRect": {"size": 60}, "Canvas": {"mode": "World"}, "Picture": {"color": "red"}}})");
    // At z -2 the box is nearer than the canvas, which covers x -3 to 3 (60 * 0.1 = 6 units).
    AddBox({2, 0, -2}, Vector3(1), Color::BLUE);
    Draw();
    EXPECT_THAT(At(-2, 0), Shows(Color::RED));
    EXPECT_THAT(At(2, 0), Shows(Color::BLUE));
    EXPECT_THAT(At(4, 0), Shows(Color::BLACK));
}

TEST_F(Frames, HundredsOfIconsTakeFewCallsEvenAfterTheAtlasHasFilled) {
    std::vector<SpriteView*> views;
    for (int i = 0; i < 100; ++i) {
        views.push_back(World::Create()->AddComponent<SpriteView>());
        views.back()->sortingOrder = i;
    }
    for (const Color color : {Color::RED, Color::GREEN, Color::BLUE, Color::YELLOW}) {
        for (SpriteView* view : views) {
            // Every round brings 100 new icons, 400 in all. They lie on top of each other, so an
            // outdated place in the atlas would show the colour of an earlier round.
            auto* icon = Assets::Create<Texture>();
            icon->SetImage(Image::Filled(128, 128, color));
            view->sprite = icon;
        }
        Draw();
        EXPECT_THAT(At(0, 0), Shows(color));
        EXPECT_EQ(devices.LastFrame().drawCalls, 1);
    }
}

TEST_F(Frames, ScreenshotSurvivesBeingSavedAndRead) {
    AddBox({2, 2, 0}, Vector3(2), Color::RED);
    Draw();
    Platform::SavePng(picture, DataFolder() / "shot.png");
    // PNG loses nothing, so the pixels must be equal without any tolerance.
    EXPECT_TRUE(Platform::DecodeImage(Files::Read(DataFolder() / "shot.png").value()).value().pixels == picture.pixels);
    // Saving does not create the folder; it throws.
    EXPECT_THROW(Platform::SavePng(picture, DataFolder() / "missing" / "shot.png"), std::runtime_error);
}

} // namespace
} // namespace Orvane::Engine
