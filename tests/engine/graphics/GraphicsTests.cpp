/*
 * Exercises cameras, meshes, images, materials, particles, atmosphere and display settings through
 * objects spawned from JSON or assets made in code. Most tests build a small scene, change one
 * thing and compare the outcome with a number that can be worked out by hand. The fixture is the
 * plain engine one, so what a test needs it spawns or adds itself. Quality, Screen, Atmosphere and
 * the main camera are reached through static calls and not through the spawned objects.
 */
#include "engine/graphics/Atmosphere.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ShapeMesh.h"
#include "engine/graphics/Texture.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using namespace std::string_literals;
using Graphics = Testing::EngineTest;

// Takes two- and three-dimensional vectors alike, since it relies only on Math::Distance. The
// tolerance is absolute, in whatever unit the vectors have.
MATCHER_P(IsNear, expected, "") {
    return Math::Distance(arg, expected) < 0.02f;
}

TEST_F(Graphics, CameraConversionsAgreeWithItsProjection) {
    // One plain perspective lens, one orthographic lens that fills only part of the screen, and
    // one with a shifted centre. A conversion that forgets the viewport or the shift fails on the
    // second or third.
    const char* lenses[] = {
        R"({})",
        R"({"orthographic": true, "viewport": [0.5, 0.25, 0.5, 0.5]})",
        R"({"physical": true, "focalLength": 30, "lensShift": [0.2, -0.1]})",
    };
    for (const char* lens : lenses) {
        SCOPED_TRACE(lens);
        const auto* camera =
            Spawn(fmt::format(R"({{"position": [1, 2, 3], "rotation": [20, 40, 5], "components": {{"Camera": {}}}}})",
                              lens))
                ->GetComponent<Camera>();
        const Vector3 point(6, 1, 12);
        const Vector3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_THAT(camera->ScreenToWorldPoint(onScreen), IsNear(point));

        // The distance is measured from the ray's own origin, because an orthographic ray does not
        // start at the camera's position. PointAt reaches the point only if the direction has unit
        // length.
        const Ray ray = camera->ScreenPointToRay(Vector2(onScreen));
        EXPECT_THAT(ray.PointAt(Math::Distance(ray.origin, point)), IsNear(point));

        // Repeats the conversion by hand: dividing by w gives -1 to 1, and halving and adding 0.5
        // gives the 0 to 1 of the viewport.
        const Vector4 clip = camera->Projection() * camera->WorldToView() * Vector4(point, 1);
        EXPECT_THAT(camera->ViewportToScreenPoint(Vector2(clip) / clip.w * 0.5f + 0.5f), IsNear(Vector2(onScreen)));
    }
}

TEST_F(Graphics, ScreenPointsCountFromTheBottomLeft) {
    const auto* camera = Spawn(R"({"components": {"Camera": {"fieldOfView": 90}}})")->GetComponent<Camera>();
    // At 90 degrees the view reaches 10 units up at depth 10, so y = 10 is the top edge, 720. One
    // unit is then 36 pixels, and x = 5 lies 180 to the right of the centre at 640, which gives
    // 820. The third number is the depth.
    EXPECT_THAT(camera->WorldToScreenPoint({5, 10, 10}), IsNear(Vector3(820, 720, 10)));
    // A point behind the camera can be told by its negative depth.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(Graphics, MainCameraIsTheMarkedOneAndNeverOneWithATarget) {
    // This camera has the lowest order, yet it draws into a texture and so must not be chosen even
    // when it is the only one.
    Spawn(R"({"components": {"Camera": {"order": -5, "targetTexture": {"type": "RenderTexture"}}}})");
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject* plain = Spawn(R"({"components": {"Camera": {}}})");
    SceneObject* marked = Spawn(R"({"components": {"Camera": {"order": 3, "isMain": true}}})");
    // The mark outweighs the order: the marked camera has 3 and the plain one 0 or whatever its
    // default is.
    EXPECT_EQ(&Camera::Main()->Owner(), marked);
    Destroy(marked);
    EXPECT_EQ(&Camera::Main()->Owner(), plain);
}

TEST_F(Graphics, MeshRefusesListsThatDoNotFit) {
    // Each entry breaks one rule on a triangle of three vertices: an index past the end, an
    // incomplete triangle, too few colors, a part whose start and count would wrap round in 32
    // bits (3 + UINT32_MAX gives 2), a position that is no number, and a joint 1 where only joint
    // 0 has a bind pose.
    const std::function<void(Mesh&)> faults[] = {
        [](Mesh& mesh) { mesh.indices = {0, 1, 3}; },
        [](Mesh& mesh) { mesh.indices = {0, 1}; },
        [](Mesh& mesh) { mesh.colors.resize(2); },
        [](Mesh& mesh) { mesh.parts = {{3, UINT32_MAX}}; },
        [](Mesh& mesh) { mesh.positions[1].x = NAN; },
        [](Mesh& mesh) {
            mesh.joints.assign(3, {1, 0, 0, 0});
            mesh.weights.assign(3, {1, 0, 0, 0});
            mesh.inverseBindPoses.resize(1);
        },
    };
    for (const auto& addFault : faults) {
        Mesh* mesh = Assets::Create<Mesh>();
        mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        addFault(*mesh);
        EXPECT_THROW(mesh->Commit(), std::invalid_argument);
        // A refused Commit must not count as a new version.
        EXPECT_EQ(mesh->Version(), 0u);
    }
}

TEST_F(Graphics, ShapesFaceOutward) {
    using enum ShapeMesh::Shape;
    for (const ShapeMesh::Shape shape : {Box, Sphere, Cylinder, Cone}) {
        auto* mesh = Assets::Create<ShapeMesh>();
        mesh->shape = shape;
        mesh->Build();
        // Comparing a normal with the position works only because these shapes are convex and lie
        // around their own origin. A new shape that is hollow or off centre would need another
        // test.
        for (size_t i = 0; i < mesh->positions.size(); ++i)
            ASSERT_GT(Math::Dot(mesh->normals[i], mesh->positions[i]), 0) << EnumName(shape);
    }
}

TEST_F(Graphics, ImageSizeIsReadWithoutDecoding) {
    // The s suffix keeps the zero bytes inside the literals, which would otherwise end the strings
    // early. In the SVG texts, stroke-width must not be taken for width, and sizes in percent give
    // way to the last two numbers of the viewBox, 24 and 12. An absurd or incomplete size gives no
    // header.
    const struct {
        std::string bytes;
        std::optional<Vector2Int> size;
    } cases[] = {
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1\0\0\0\0\x20"s, Vector2Int(256, 32)},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\0\1\0\0\0\0\x20"s, std::nullopt},
        {"\x89PNG\r\n\x1a\n\0\0"s, std::nullopt},
        {"\xff\xd8\xff\xe0\0\4ab\xff\xc0\0\x11\x08\0\x10\0\x30"s, Vector2Int(48, 16)},
        {"\xff\xd8\xff\xe0\xff\xff________"s, std::nullopt},
        {R"(<?xml?><svg stroke-width="3" width="64px" height='32'>)", Vector2Int(64, 32)},
        {R"(<svg width="100%" height="100%" viewBox="-4 0 24,12">)", Vector2Int(24, 12)},
        {R"(<svg width="1e9" height="5">)", std::nullopt},
        {"<svg width=", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bytes, size] : cases) {
        const std::optional<ImageHeader> header = ImageHeader::Read(bytes);
        EXPECT_EQ(header ? std::optional(header->size) : std::nullopt, size) << bytes;
    }
}

TEST_F(Graphics, ImageFileServesAsSpriteAndAsSheet) {
    AddFiles(
        {{"sheet.svg", R"(<svg width="200" height="100"/>)"},
         {"bad.png", "not a picture"},
         {"cell.json", R"({"type": "Sprite", "texture": "sheet.svg", "rect": [100, 0, 50, 50], "pivot": [0.5, 0]})"}});
    EXPECT_EQ(Assets::Load<Sprite>("sheet.svg")->Size(), Vector2(200, 100));
    const Sprite* cell = Assets::Load<Sprite>("cell");
    // The cell starts at pixel 100 of 200, so u is 0.5; its height of 50 in a sheet of 100 puts v
    // at 0.5 as well.
    EXPECT_EQ(cell->UvAt({0, 0}), Vector2(0.5f, 0.5f));
    // The cell's 50 pixels become 0.5 units. The pivot sits in the middle of the lower edge, so x
    // starts at -0.25 and y at 0.
    EXPECT_EQ(cell->LocalRect(), (Rect{-0.25f, 0, 0.5f, 0.5f}));
    EXPECT_THAT([] { Assets::Load<Texture>("bad.png"); },
                testing::ThrowsMessage<LoadError>(testing::HasSubstr("bad.png")));
}

TEST_F(Graphics, OwnMaterialsLeaveTheSharedOneAloneAndOutliveTheirMaker) {
    auto* view = Spawn(R"({"components": {"MeshView": {"materials": [{"type": "Material", "color": "red"}]}}})")
                     ->GetComponent<MeshView>();
    const Material* shared = view->materials[0];
    // The Ref keeps the material alive after its view is destroyed further down; the plain pointer
    // to the shared one gives no such hold.
    const Ref<Material> own = view->OwnMaterials()[0];
    own->color.a = 0.5f;
    // A second call returns the same copy, so changes made through the first are not lost.
    EXPECT_EQ(view->OwnMaterials()[0], own.Get());
    EXPECT_EQ(shared->color, Color::RED);

    // Copied while the original still exists. The twin must take over the changed color but get a
    // material of its own, or the two views would tint each other.
    MeshView* twin = Instantiate(*view);
    Destroy(&view->Owner());
    Step();
    ASSERT_TRUE(own);
    EXPECT_NE(twin->OwnMaterials()[0], own.Get());
    EXPECT_EQ(twin->materials[0]->color, Color::RED.WithAlpha(0.5f));
}

TEST_F(Graphics, ParticlesAreEmittedForOneRoundAndLiveOutTheirLives) {
    auto* emitter = Spawn(R"({"components": {"ParticleEmitter":
        {"loop": false, "duration": 1, "rate": 8, "burst": 5, "lifetime": 2, "spread": 0, "radius": 0}}})")
                        ->GetComponent<ParticleEmitter>();
    // A quarter is exact in binary, so the steps add up to whole seconds without rounding errors.
    const auto advance = [&](int quarterSeconds) {
        while (quarterSeconds-- > 0)
            emitter->Advance(0.25f);
    };
    advance(7);
    // After 1.75 seconds the one-second round has given 5 in the burst and 8 by rate. None is 2
    // seconds old yet, so all 13 are there.
    EXPECT_EQ(emitter->SpeckCount(), 13u);
    EXPECT_THAT(emitter->SpeckAt(0).position, IsNear(Vector3(0, 1.5f, 0)));
    // This makes 3 seconds: a speck emitted at the end of the round, at 1, has just lived its 2
    // seconds.
    advance(5);
    EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(Graphics, AtmosphereLastsAsLongAsItsComponent) {
    SceneObject* cave = Spawn(R"({"components": {"SceneAtmosphere": {"ambientLight": "red"}}})");
    EXPECT_EQ(Atmosphere::Current().ambientLight, Color::RED);
    Destroy(cave);
    EXPECT_EQ(Atmosphere::Current().ambientLight, Atmosphere().ambientLight);
}

TEST_F(Graphics, SettingsThatDoNotExistAreIgnored) {
    Quality& quality = Quality::Current();
    quality.SetLevel(1);
    quality.SetLevel(7);
    quality.SetAntiAliasing(3);
    quality.SetShadows(ShadowQuality(-1));
    quality.SetResolutionScale(NAN);
    quality.SetShadowDistance(1e30f);
    Screen::SetMode(FullScreenMode(9));
    Screen::SetResolution({-5, 100, 60});

    // What was refused leaves the values as they stood after SetLevel(1). The shadow distance
    // differs: a number that is too large is cut to the maximum.
    EXPECT_EQ(quality.Level(), 1);
    EXPECT_EQ(quality.AntiAliasing(), 0);
    EXPECT_EQ(quality.Shadows(), ShadowQuality::Hard);
    EXPECT_EQ(quality.ResolutionScale(), 1);
    EXPECT_EQ(quality.ShadowDistance(), Quality::MAX_SHADOW_DISTANCE);
    EXPECT_EQ(Screen::Mode(), FullScreenMode::Windowed);
    // Neither the unknown mode nor the negative size may leave a request waiting to be carried
    // out.
    EXPECT_FALSE(Screen::TakeRequest());
}

} // namespace
} // namespace Orvane::Engine
