#include "engine/graphics/MeshView.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/RigidBody.h"
#include "entities/movement/EntityMovementFactories.h"
#include "entities/movement/MovementFixture.h"

namespace Orvane::Testing {
namespace {

using enum MovementState;

constexpr std::string_view CONTROLLER = R"("CharacterControllerEntityMovement": {})";
constexpr std::string_view RIGID_BODY = R"("CapsuleCollider": {"center": [0, 1, 0]}, "RigidBodyEntityMovement": {})";
constexpr std::string_view NAV_MESH = R"("NavMeshEntityMovement": {})";
constexpr std::string_view FLAT = R"("CircleCollider2D": {}, "RigidBodyEntityMovement2D": {})";

/// The host's own entity.
class Locomotion : public MovementFixture {
protected:
    void Play(std::string_view components, Vector3 position = {}) {
        Start(components, true);
        hero = SpawnFor(*server, position);
    }

    void PlayController(std::string_view settings, Vector3 position = {}) {
        Play(fmt::format(R"("CharacterControllerEntityMovement": {{{}}})", settings), position);
    }

    void Jump(Vector3 direction = {}) {
        hero->KeyMovement(direction, Forward | IsJump);
        Step();
        hero->KeyMovement(direction, Forward);
    }

    bool Is(MovementState flag) const { return Has(hero->GetMovementState(), flag); }

    Wanderer* hero = nullptr;
};

constexpr const char* BODY_NAMES[] = {"Controller", "RigidBody", "NavMesh"};

class Locomotion3D : public Locomotion, public testing::WithParamInterface<std::string_view> {};
INSTANTIATE_TEST_SUITE_P(Bodies, Locomotion3D, testing::Values(CONTROLLER, RIGID_BODY, NAV_MESH),
                         [](const auto& info) { return BODY_NAMES[info.index]; });

TEST_P(Locomotion3D, WalksByKeysFacingItsWayUntilAWall) {
    PlaceBox({8.5f, 2, 0}, {1, 4, 40});
    Play(GetParam());
    hero->KeyMovement(Math::RIGHT, Forward);
    Step(50);
    EXPECT_THAT(hero->Position(), IsAt(5, 0, 0, 0.03f));
    EXPECT_NEAR(hero->Yaw(), 90, 0.01f);
    EXPECT_EQ(hero->GetMovementState(), Forward | IsGrounded);

    Step(50);
    EXPECT_THAT(hero->Position(), IsAt(7.3f, 0, 0, 0.25f));
    hero->KeyMovement({}, None);
    Step();
    EXPECT_EQ(hero->GetMovementState(), IsGrounded);
}

TEST_P(Locomotion3D, ClickLeadsRoundAWallEvenAtFewFramesASecond) {
    PlaceBox({0, 2, 5}, {8, 4, 1});
    Play(GetParam());
    hero->PointClickMovement({0, 0, 10});
    Step(60, 0.1);
    EXPECT_THAT(hero->Position(), IsAt(0, 0, 10, 0.11f));
    EXPECT_FALSE(Is(Forward));
}

TEST_P(Locomotion3D, TeleportKeepsThePathOnlyWhenAsked) {
    Play(GetParam());
    hero->PointClickMovement({0, 0, 10});
    Step(5);
    hero->Teleport({3, 20, 10}, Math::Euler(0, 45, 0), true);
    EXPECT_THAT(hero->Position(), IsAt(3, 0, 10, 0.02f));
    EXPECT_NEAR(hero->Yaw(), 45, 0.01f);
    Step(50);
    EXPECT_THAT(hero->Position(), IsAt(0, 0, 10, 0.11f));

    hero->PointClickMovement({});
    hero->Teleport({20, 0, 0}, {}, false);
    Step(50);
    EXPECT_THAT(hero->Position(), IsAt(20, 0, 0, 0.02f));
}

TEST_P(Locomotion3D, TurnsSmoothlyAndSurvivesAStoppedClock) {
    Play(GetParam());
    hero->SetSmoothTurnSpeed(5);
    hero->SetLookRotation(Math::Euler(0, 260, 0));
    Step();
    EXPECT_NEAR(hero->Yaw(), 350, 0.01f);

    hero->PointClickMovement({0, 0, 10});
    Time::SetScale(0);
    Step(3);
    EXPECT_THAT(hero->Position(), IsAt(0, 0, 0, 0.02f));
}

TEST_P(Locomotion3D, SwitchedOffItIsInNobodysWay) {
    Play(GetParam());
    hero->Movement()->SetEnabled(false);
    EXPECT_TRUE(Engine::Physics::OverlapSphere({0, 1, 0}, 0.2f).empty());
    hero->Owner().SetPosition({30, 0, 0});
    hero->Movement()->SetEnabled(true);
    Step(5);
    EXPECT_THAT(hero->Position(), IsAt(30, 0, 0, 0.02f));
}

TEST_F(Locomotion, JumpsItsHeightOnceAndPausesOnLanding) {
    PlayController(R"("landedPauseMovementDuration": 0.5)");
    Jump();
    float peak = 0;
    ASSERT_TRUE(StepUntil([&] {
        peak = std::max(peak, hero->Position().y);
        hero->KeyMovement({}, IsJump);
        return Is(IsGrounded);
    }));
    EXPECT_NEAR(peak, 2, 0.1f);

    hero->KeyMovement(Math::FORWARD, Forward | IsJump);
    Step(20);
    EXPECT_EQ(hero->jumps, 1);
    EXPECT_EQ(hero->Position().z, 0);
    EXPECT_FALSE(Is(Forward));
    Step(10);
    EXPECT_GT(hero->Position().z, 0);
}

TEST_F(Locomotion, DelayedJumpStandsStillWhileItWindsUp) {
    PlayController(R"("applyJumpForceMode": "ApplyAfterFixedDuration", "applyJumpForceFixedDuration": 0.3)");
    Jump();
    hero->KeyMovement(Math::FORWARD, Forward);
    Step(12);
    EXPECT_EQ(hero->jumps, 1);
    EXPECT_THAT(hero->Position(), IsAt(0, 0, 0, 0.02f));
    Step(8);
    EXPECT_GT(hero->Position().y, 0.5f);
}

TEST_F(Locomotion, KeepsItsTakeOffVelocityWhenTold) {
    PlayController(R"("doNotChangeVelocityWhileAirborne": true)");
    Jump(Math::FORWARD);
    hero->KeyMovement(Math::LEFT, Forward);
    Step(49);
    EXPECT_EQ(hero->Position().x, 0);
    EXPECT_NEAR(hero->Position().z, 5, 0.01f);
}

TEST_F(Locomotion, FallsNoFasterThanItsLimit) {
    PlayController(R"("maxFallVelocity": 10)", {0, 100, 0});
    Step(100);
    const float height = hero->Position().y;
    Step(50);
    EXPECT_NEAR(height - hero->Position().y, 10, 0.01f);
}

TEST_F(Locomotion, BacksAwayMoreSlowlyAndSprintsOnlyWhereAllowed) {
    Play(CONTROLLER);
    hero->SetExtraMovementState(ExtraMovementState::IsSprinting);
    const struct {
        Vector3 direction;
        MovementState keys;
        float speed;
    } cases[] = {{Math::FORWARD, Forward, 10}, {Math::LEFT, Left, 5}, {Math::BACK, Backward, 3.75f}};
    for (const auto& [direction, keys, speed] : cases) {
        for (int frame = 0; frame < 3; ++frame) {
            hero->SetLookRotation({});
            hero->KeyMovement(direction, keys);
            Step();
        }
        EXPECT_EQ(hero->CurrentMoveSpeed(), speed);
    }

    hero->isRooted = true;
    const Vector3 position = hero->Position();
    Step(5);
    EXPECT_THAT(hero->Position(), IsNear(position, 1e-3f));
}

TEST_F(Locomotion, RidesAMovingPlatform) {
    SceneObject& raft = PlaceBox({0, 1, 0}, {4, 1, 4})->Owner();
    raft.AddComponent<Engine::RigidBody>()->isKinematic = true;
    Play(CONTROLLER, {0, 1.5f, 0});
    raft.GetComponent<Engine::RigidBody>()->SetVelocity({3, 1, 0});
    Step(100);
    EXPECT_THAT(hero->Position(), IsAt(6, 3.5f, 0, 0.1f));
    EXPECT_TRUE(Is(IsGrounded));
}

TEST_F(Locomotion, FloatsDivesAndSwimsFromOneWaterIntoTheNext) {
    for (const float x : {0, 10}) {
        Engine::BoxCollider* water = PlaceBox({x, 3, 0}, {10, 6, 10});
        water->SetTrigger(true);
        water->Owner().SetLayer(Engine::Layers::WATER);
    }
    Play(CONTROLLER, {0, 1, 0});
    hero->KeyMovement(Math::UP, Forward);
    Step(100);
    EXPECT_NEAR(hero->Position().y, 4.5f, 0.01f);

    hero->KeyMovement(Math::RIGHT, Forward);
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        ASSERT_EQ(hero->GetMovementState(), Forward | IsUnderWater) << "at " << hero->Position().x;
    }
    hero->KeyMovement(Math::DOWN, Forward);
    Step(20);
    EXPECT_NEAR(hero->Position().y, 2.5f, 0.01f);

    hero->PointClickMovement({25, 0, 0});
    hero->KeyMovement({}, None);
    ASSERT_TRUE(StepUntil([&] { return hero->Position().x > 23; }));
    EXPECT_EQ(hero->GetMovementState(), Forward | IsGrounded);
}

TEST_F(Locomotion, FlatEntityWalksToAClickAndFacesInHundredths) {
    Place<Engine::BoxCollider2D>({8, 4, 0})->SetSize({1, 20});
    Play(FLAT);
    hero->PointClickMovement({4, 4, 9});
    Step(400, 0.005);
    EXPECT_THAT(hero->Position(), IsAt(4, 4, 0, 0.1f));
    EXPECT_EQ(hero->Direction2D(), Vector2(0.7f, 0.7f));
    EXPECT_EQ(hero->GetMovementState(), IsGrounded);

    hero->KeyMovement(Math::RIGHT, Forward);
    Step(100);
    EXPECT_NEAR(hero->Position().x, 7, 0.03f);
}

TEST_F(Locomotion, FactoriesFitTheBodyToTheUnscaledModel) {
    const CharacterControllerEntityMovementFactory controller;
    const RigidBodyEntityMovementFactory rigidBody;
    const NavMeshEntityMovementFactory navMesh;
    for (const IEntityMovementFactory* factory :
         std::initializer_list<const IEntityMovementFactory*>{&controller, &rigidBody, &navMesh}) {
        SCOPED_TRACE(factory->Name());
        SceneObject* model = Spawn(R"({"scale": 2, "children": [
            {"position": [0, 0.5, 0], "components": {"MeshView": {"mesh": {"type": "ShapeMesh", "size": [0.6, 1, 3]}}}},
            {"position": [0, 1.5, 0], "components": {"MeshView": {"mesh": {"type": "ShapeMesh", "size": [0.2, 1, 1]}}}}]})");
        Bounds bounds;
        EXPECT_NE(factory->Setup(*model, bounds), nullptr);
        EXPECT_THAT(bounds.size, IsAt(0.6f, 2, 3));
        for (const Engine::Collider* body : model->GetComponents<Engine::Collider>()) {
            EXPECT_THAT(body->GetBounds().size, IsAt(1.2f, 4, 1.2f));
            EXPECT_THAT(body->GetBounds().center, IsAt(0, 2, 0));
        }
        EXPECT_TRUE(model->GetComponent<Engine::Collider>());
    }
}

} // namespace
} // namespace Orvane::Testing
