#include "control/ServerCharacter.h"
#include "control/camera/DefaultMinimapCameraController.h"
#include "control/camera/ResponsiveCamera.h"
#include "control/settings/CameraRotationSpeedScaleSetting.h"
#include "control/settings/MinimapRotationSetting.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteView.h"
#include "engine/widgets/controls/Slider.h"
#include "support/PhysicsTest.h"
#include "support/UiTest.h"

namespace Orvane::Testing {
namespace {

class Cameras : public UiTest {
protected:
    FollowCameraControls& Follow(std::string_view settings) {
        auto* rig = Spawn(fmt::format(R"({{"components": {{"FollowCameraControls": {{{}}}}}}})", settings))
                        ->GetComponent<FollowCameraControls>();
        rig->target = target;
        Step(2);
        return *rig;
    }

    SceneObject* target = World::Create();
};

TEST_F(Cameras, OrbitsItsTargetAndStopsAtAWall) {
    target->SetPosition({10, 0, 0});
    const FollowCameraControls& rig = Follow(
        R"("startYRotation": 90, "startZoomDistance": 6, "targetOffset": [1, 2, 0], "enableWallHitSpring": true)");
    EXPECT_THAT(rig.Owner().Position(), IsAt(4, 2, -1));
    PlaceBox({8, 2, -1}, Vector3(1))->SetTrigger(true);
    PlaceBox({6, 2, -1}, Vector3(1));
    Step();
    EXPECT_THAT(rig.Owner().Position(), IsAt(6.5f, 2, -1));
}

TEST_F(Cameras, AWallCloseBehindRaisesTheCameraOverItAndItComesDownOnceClear) {
    // A wall three metres high, two and a half behind the target: at its own pitch the camera would stop a step
    // behind the target's head, and only from above 50 degrees does it see over the wall.
    Engine::BoxCollider* wall = PlaceBox({0, 1.5f, -3}, {10, 3, 1});
    const FollowCameraControls& rig =
        Follow(R"("startXRotation": 20, "startZoomDistance": 8, "enableWallHitSpring": true, "wallHitMargin": 0.3,
                  "wallHitRiseDistance": 6, "wallHitMaxXRotation": 75)");
    Step(30);
    const Vector3 risen = rig.Owner().Position();
    EXPECT_NEAR(Math::Length(risen), 8, 0.01f) << "nothing stops the camera short";
    const float pitch = glm::degrees(std::asin(risen.y / Math::Length(risen)));
    EXPECT_NEAR(pitch, 55, 0.5f) << "the lowest pitch of its steps that clears the wall";
    EXPECT_FALSE(Engine::Physics::Raycast(Vector3(0), Math::Normalize(risen), Math::Length(risen)));
    EXPECT_EQ(rig.xRotation, 20) << "the player's own pitch stays";

    // Too high and too near to see over, the wall leaves the camera as far back as the steepest pitch lets it, the
    // margin away from the wall's face.
    wall->Owner().SetPosition({0, 15, -1});
    wall->SetSize({10, 30, 1});
    Step(30);
    const Vector3 highest = rig.Owner().Position();
    EXPECT_NEAR(glm::degrees(std::asin(highest.y / Math::Length(highest))), 75, 0.5f);
    EXPECT_NEAR(Math::Length(highest), (0.5f - 0.3f) / std::cos(glm::radians(75.0f)), 0.01f);

    Destroy(wall);
    Step(30);
    EXPECT_THAT(rig.Owner().Position(), IsAt(0, 8 * std::sin(glm::radians(20.0f)), -8 * std::cos(glm::radians(20.0f))));
}

TEST_F(Cameras, ARisenCameraSeesTheFigureUnderItsTargetPastTheWall) {
    // The wall of the test before: from a metre and a half under the target, the line to the camera passes over the
    // wall's top at 55 degrees only 2.9 metres up, at 60 degrees 3.8.
    PlaceBox({0, 1.5f, -3}, {10, 3, 1});
    const FollowCameraControls& rig =
        Follow(R"("startXRotation": 20, "startZoomDistance": 8, "enableWallHitSpring": true, "wallHitMargin": 0.3,
                  "wallHitRiseDistance": 6, "wallHitMaxXRotation": 75, "wallHitSeenDepth": 1.5)");
    Step(30);
    const Vector3 risen = rig.Owner().Position();
    EXPECT_NEAR(glm::degrees(std::asin(risen.y / Math::Length(risen))), 60, 0.5f);
    const Vector3 feet(0, -1.5f, 0);
    EXPECT_FALSE(Engine::Physics::Raycast(feet, Math::Normalize(risen - feet), Math::Length(risen - feet)));
}

TEST_F(Cameras, AnOffsetOverTheShoulderStopsAtAWallBesideTheTarget) {
    PlaceBox({1.5f, 0, 0}, Vector3(1));
    const FollowCameraControls& rig =
        Follow(R"("startZoomDistance": 4, "targetOffset": [1.5, 0, 0], "enableWallHitSpring": true)");
    Step();
    EXPECT_THAT(rig.Owner().Position(), IsAt(1, 0, -4));
}

TEST_F(Cameras, FadesATrunkOrACrownThatHidesItsTargetAndStopsShortOfAWall) {
    auto* shared = Assets::Create<Engine::Material>();
    const auto drawn = [&](SceneObject* parent) {
        auto* view = World::Create("Model", parent)->AddComponent<Engine::SpriteView>();
        view->materials = {shared};
        return view;
    };
    // A trunk that stops feet, and a tree whose crown, a trigger of its own, is all that reaches the camera's line.
    Engine::BoxCollider* trunk = PlaceBox({7, 1, 0}, {0.6f, 4, 0.6f});
    trunk->Owner().SetLayer(8);
    Engine::SpriteView* trunkView = drawn(&trunk->Owner());
    SceneObject* tree = World::Create("Tree");
    Engine::SpriteView* treeView = drawn(tree);
    Engine::BoxCollider* crown = PlaceBox({5.5f, 2, 0}, Vector3(1));
    crown->SetTrigger(true);
    crown->Owner().SetLayer(11);
    crown->Owner().SetParent(tree);

    target->SetPosition({10, 0, 0});
    const FollowCameraControls& rig = Follow(
        R"("startYRotation": 90, "startZoomDistance": 6, "targetOffset": [0, 2, 0], "enableWallHitSpring": true,
            "wallHitLayerMask": [0], "wallHitQueryTriggerInteraction": "Include", "wallHitMargin": 0.5,
            "fadeObstacleLayerMask": [8, 11])");
    Step(20);
    // Neither pulls the camera in: both fade, each on a copy of its material.
    EXPECT_THAT(rig.Owner().Position(), IsAt(4, 2, 0));
    for (Engine::SpriteView* view : {trunkView, treeView}) {
        EXPECT_NEAR(view->materials[0]->color.a, 0.3f, 1e-3f);
        EXPECT_TRUE(view->materials[0]->IsTransparent());
        EXPECT_TRUE(view->materials[0]->WritesDepthFirst());
    }
    EXPECT_EQ(shared->color.a, 1);

    // Once the target has walked on, they come back; a wall behind it now stops the camera half a metre in front.
    target->SetPosition({10, 0, 5});
    PlaceBox({6, 2, 5}, Vector3(1));
    Step(20);
    EXPECT_THAT(rig.Owner().Position(), IsAt(7, 2, 5));
    for (Engine::SpriteView* view : {trunkView, treeView}) {
        EXPECT_EQ(view->materials[0]->color.a, 1);
        EXPECT_FALSE(view->materials[0]->IsTransparent());
        EXPECT_FALSE(view->materials[0]->WritesDepthFirst());
    }
}

TEST_F(Cameras, FadesACrownThatItsTargetStandsIn) {
    // The low boughs of a pine round the target's head and feet: no line out from the target meets the crown.
    SceneObject* tree = World::Create("Tree");
    auto* view = World::Create("Model", tree)->AddComponent<Engine::SpriteView>();
    view->materials = {Assets::Create<Engine::Material>()};
    Engine::BoxCollider* crown = PlaceBox({10, 1, 0}, {4, 6, 4});
    crown->SetTrigger(true);
    crown->Owner().SetLayer(11);
    crown->Owner().SetParent(tree);

    target->SetPosition({10, 0, 0});
    Follow(R"("startYRotation": 90, "startZoomDistance": 6, "targetOffset": [0, 2, 0], "fadeObstacleLayerMask": [11])");
    Step(20);
    EXPECT_NEAR(view->materials[0]->color.a, 0.3f, 1e-3f);

    target->SetPosition({10, 0, 8});
    Step(20);
    EXPECT_EQ(view->materials[0]->color.a, 1);
}

TEST_F(Cameras, KeepsItsMarginFromEveryWallAndNeverSlipsThroughASlit) {
    // Two walls side by side across the camera's line, a hand's breadth apart where the line passes.
    PlaceBox({-0.6f, 2, -4}, {1, 4, 1});
    PlaceBox({0.6f, 2, -4}, {1, 4, 1});
    const FollowCameraControls& rig =
        Follow(R"("startZoomDistance": 8, "enableWallHitSpring": true, "wallHitMargin": 0.3)");
    Step();
    // Where the ball round the camera touches the nearer edges of the slit.
    EXPECT_THAT(rig.Owner().Position(), IsAt(0, 0, -3.5f + std::sqrt(0.3f * 0.3f - 0.1f * 0.1f)))
        << "in front of the walls, not beyond them";
}

TEST_F(Cameras, ComesNearerWhereARoofCloseUnderItWouldFillItsView) {
    // A roof under the camera, which the line to the target passes over.
    PlaceBox({0, 2.9f, -7.75f}, {12, 0.4f, 3.5f});
    constexpr std::string_view SETTINGS =
        R"("startXRotation": 28, "startZoomDistance": 8, "enableWallHitSpring": true, "wallHitViewShare": 0.25)";
    FollowCameraControls& rig = Follow(SETTINGS);
    Step();
    const float distance = Math::Length(rig.Owner().Position());
    EXPECT_LT(distance, 6.5f);
    EXPECT_GT(distance, 1.5f);
    EXPECT_NEAR(glm::degrees(std::asin(rig.Owner().Position().y / distance)), 28, 0.1f) << "at its own pitch";

    rig.wallHitViewShare = 0;
    Step();
    EXPECT_NEAR(Math::Length(rig.Owner().Position()), 8, 0.01f) << "nothing is between the camera and the target";
}

TEST_F(Cameras, FadesACrownCloseInFrontOfItThatDoesNotHideItsTarget) {
    SceneObject* tree = World::Create("Tree");
    auto* view = World::Create("Model", tree)->AddComponent<Engine::SpriteView>();
    view->materials = {Assets::Create<Engine::Material>()};
    // Beside the line from the camera to the target, a metre and a half in front of the camera.
    Engine::BoxCollider* crown = PlaceBox({1.3f, 3.2f, -5.8f}, Vector3(1.4f));
    crown->SetTrigger(true);
    crown->Owner().SetLayer(11);
    crown->Owner().SetParent(tree);
    Follow(R"("startXRotation": 28, "startZoomDistance": 8, "fadeObstacleLayerMask": [11])");
    Step(20);
    EXPECT_NEAR(view->materials[0]->color.a, 0.3f, 1e-3f);

    // Far beyond the target, it is the view and stays as it is.
    crown->Owner().SetPosition({1.3f, 0, 6});
    Step(20);
    EXPECT_EQ(view->materials[0]->color.a, 1);
}

TEST_F(Cameras, RecoilKicksUpAndComesBack) {
    FollowCameraControls& rig = Follow("");
    rig.Recoil(2, 1);
    Step(10);
    EXPECT_LT(rig.xRotation, -5);
    EXPECT_GT(rig.yRotation, 2.5f);
    Step(50);
    EXPECT_NEAR(rig.xRotation, 0, 0.05f);
    EXPECT_NEAR(rig.yRotation, 0, 0.05f);
}

TEST_F(Cameras, KeepsWithinItsLimitsAndRemembersItsView) {
    constexpr std::string_view SETTINGS = R"("isSaveCamera": true, "limitXRotation": true, "maxXRotation": 40,
        "limitZoomDistance": true, "minZoomDistance": 2, "maxZoomDistance": 9)";
    FollowCameraControls& first = Follow(SETTINGS);
    first.xRotation = 75;
    first.yRotation = -400;
    Step(2);
    DestroyNow(&first.Owner());
    const FollowCameraControls& second = Follow(SETTINGS);
    EXPECT_EQ(Vector3(second.xRotation, second.yRotation, second.zoomDistance), Vector3(40, -40, 2));
}

TEST_F(Cameras, AimAssistTurnsToATargetThatIsNotBehindAnObstacle) {
    Place<Engine::SphereCollider>({0.8f, 0, 8}, 18);
    Engine::BoxCollider* wall = Place<Engine::BoxCollider>({0, 0, 5}, 3);
    const FollowCameraControls& rig =
        Follow(R"("enableAimAssist": true, "aimAssistLayerMask": [3, 18], "aimAssistObstacleLayerMask": [3])");
    EXPECT_EQ(rig.yRotation, 0);
    Destroy(wall);
    Step(50);
    EXPECT_NEAR(rig.yRotation, 5.71f, 0.01f);
}

TEST_F(Cameras, FitTheShapeOfTheScreen) {
    Engine::Screen::ReportSize({1024, 768});
    FollowCameraControls& rig = Follow(R"("zoomByAspectRatio": true)");
    EXPECT_EQ(rig.zoomDistance, 5.5f);
    rig.AddComponent<ResponsiveCamera>();
    Step();
    EXPECT_NEAR(rig.CacheCamera()->viewport.height, 0.75f, 1e-5f);
    EXPECT_NEAR(rig.CacheCamera()->viewport.y, 0.125f, 1e-5f);
}

TEST_F(Cameras, MinimapTurnsAsTheSettingSays) {
    auto* minimap = World::Create()->AddComponent<DefaultMinimapCameraController>();
    minimap->SetData(Assets::Load<FollowCameraControls>("cameras/minimap"));
    minimap->Init();
    target->SetEulerAngles({0, 70, 0});
    minimap->SetFollowingEntityTransform(target);
    Step(2);
    EXPECT_EQ(minimap->CameraControls()->yRotation, 0);

    Show(R"({"name": "Follow", "template": "ui/button", "with": {"text": "Follow"},
        "components": {"MinimapRotationSetting": {"cameraRotationMode": "FollowCharacterRotation", "button": "@."}}})");
    Click("Follow");
    Step();
    EXPECT_NEAR(minimap->CameraControls()->yRotation, 70, 0.01f);
}

TEST_F(Cameras, EachRotationSpeedSliderKeepsItsOwnValueAboveZero) {
    using Setting = CameraRotationSpeedScaleSetting;
    EXPECT_EQ(Setting::GetCameraRotationSpeedScaleByKey("AIM_SPEED", 0.5f), 0.5f);
    SceneObject* screen = Show(R"({"name": "Aim", "components": {"Slider": {},
            "CameraRotationSpeedScaleSetting": {"slider": "@.", "cameraRotationSpeedScaleSaveKey": "AIM_SPEED"}}},
        {"name": "Look", "components": {"Slider": {},
            "CameraRotationSpeedScaleSetting": {"slider": "@.", "cameraRotationSpeedScaleSaveKey": "LOOK_SPEED"}}})");
    auto* aim = screen->FindChild("Aim")->GetComponent<Engine::Slider>();
    EXPECT_EQ(aim->Value(), 1);
    aim->SetValue(0.3f);
    EXPECT_EQ(Setting::GetCameraRotationSpeedScaleByKey("AIM_SPEED", 1), 0.3f);
    EXPECT_EQ(Setting::GetCameraRotationSpeedScaleByKey("LOOK_SPEED", 1), 1);
    aim->SetValue(0);
    EXPECT_EQ(Setting::GetCameraRotationSpeedScaleByKey("AIM_SPEED", 1), 0.01f);
}

TEST_F(Cameras, ServerCharacterWalksStopsAndJumpsOnlyFromTheGround) {
    PlaceFloor();
    Spawn(R"({"template": "input/keys"})");
    const SceneObject* watcher = Spawn(R"({"position": [0, 1, 0],
        "components": {"CapsuleCollider": {}, "RigidBody": {"constraints": "Rotation"}, "ServerCharacter": {}}})");
    watcher->GetComponent<ServerCharacter>()->controlCamera = target->AddComponent<Engine::Camera>();
    Hold(Engine::KeyCode::D);
    StepSeconds(1);
    Release(Engine::KeyCode::D);
    StepSeconds(0.5);
    const Vector3 resting = watcher->Position();
    EXPECT_GT(resting.x, 7);

    float peak = 0;
    for (int press = 0; press < 18; ++press) {
        Press(Engine::KeyCode::Space);
        peak = std::max(peak, watcher->Position().y - resting.y);
    }
    EXPECT_NEAR(peak, 2, 0.15f);
    EXPECT_NEAR(watcher->Position().x, resting.x, 0.01f);
}

} // namespace
} // namespace Orvane::Testing
