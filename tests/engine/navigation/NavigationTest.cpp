/*
 * Tests path finding and walking agents on a wide floor, with boxes placed as walls, rocks, ramps
 * and obstacles. Scenery is taken from the physics colliders, and the tests query it right after
 * placing or moving something, often without a step between, so Navigation has to notice such
 * changes by itself. Agents then follow their paths as steps pass; the expected places follow from
 * a speed of 5 and 50 steps to the second.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/RigidBody.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;

class Paths : public EngineTest {
protected:
    // A path with nothing in its way has just two corners, its start and its end. Asking where no
    // path exists throws and so fails the test.
    static bool IsStraight(Vector3 from, Vector3 to) {
        return Navigation::FindPath(from, to).value().corners.size() == 2;
    }

    static NavAgent* PlaceAgent(Vector3 position) {
        NavAgent* agent = Place<NavAgent>(position);
        agent->speed = 5;
        return agent;
    }

    /// Steps until the agent arrives, and returns whether it stayed out of the bounds all the way.
    static bool ArrivesAvoiding(const NavAgent& agent, const Bounds& forbidden) {
        bool hasEntered = false;
        const bool hasArrived = StepUntil([&] {
            hasEntered |= forbidden.Contains(agent.Owner().Position());
            return !agent.HasPath();
        });
        return hasArrived && !hasEntered;
    }

    // Made with the fixture, before the test's own objects. It reaches 1000 units to each side of
    // the origin.
    BoxCollider* floor = PlaceFloor(2000);
};

TEST_F(Paths, NearestPointLiesOnTheGroundAndOutsideRocks) {
    PlaceBox({20, 4, 0}, {8, 10, 8});
    EXPECT_THAT(Navigation::FindNearest({3, 2, 4}, 100).value(), IsAt(3, 0, 4, 0.01f));
    // The point is 2 above the ground, just out of a reach of 1.9.
    EXPECT_FALSE(Navigation::FindNearest({3, 2, 4}, 1.9f));
    // The rock's side is at x = 16 and the point asked for lies inside. The answer stays some way
    // off the side, as an agent's centre cannot touch it.
    EXPECT_THAT(Navigation::FindNearest({17, 0, 0}, 5).value(), IsAt(15.3f, 0, 0, 0.25f));
    // The floor ends at 1000, which is 20 away and out of reach.
    EXPECT_FALSE(Navigation::FindNearest({1020, 0, 0}, 10));
    EXPECT_FALSE(Navigation::FindNearest({std::nanf(""), 0, 0}, 10));
}

TEST_F(Paths, CrossOpenGroundStraightAndBendOnlyRoundTheWall) {
    EXPECT_TRUE(IsStraight({-30, 0, -7}, {41, 0, 52}));

    PlaceBox({0, 1.5f, 0}, {10, 3, 1});
    // The wall ends at x = 5 and x = -5. Starting at x = 3, the way round the right end is the
    // shorter one, so the bends are expected close to 5.5.
    const Navigation::Path path = Navigation::FindPath({3, 0, -40}, {3, 0, 40}).value();
    EXPECT_TRUE(path.isComplete);
    // Has to stop the test if it fails: with fewer than two corners, the subtraction below would
    // wrap round.
    ASSERT_GE(path.corners.size(), 3);
    for (const Vector3& corner : std::span(path.corners).subspan(1, path.corners.size() - 2))
        EXPECT_THAT(corner, IsAt(5.5f, 0, 0, 1.5f));
}

TEST_F(Paths, FindADetourFarBeyondWhatIsBaked) {
    // The two points are 6 apart, but the wall reaches 70 to each side, so the way round leads far
    // from both.
    PlaceBox({0, 1.5f, 0}, {140, 3, 1});
    EXPECT_TRUE(Navigation::FindPath({0, 0, -3}, {0, 0, 3}).value().isComplete);
}

TEST_F(Paths, ReachARoofOnlyByItsRamp) {
    PlaceBox({10, 1.5f, 0}, {6, 3, 6});
    // The roof is at height 3 with no way up. A path is still given, but it is marked incomplete
    // and ends on the ground.
    const Navigation::Path blocked = Navigation::FindPath({}, {10, 3, 0}).value();
    EXPECT_FALSE(blocked.isComplete);
    EXPECT_NEAR(blocked.corners.back().y, 0, 0.1f);

    // The ramp rises 10.5 * sin(16.7°), about 3, and its upper end meets the edge of the roof at z
    // = 3.
    PlaceBox({10, 1.4f, 7.9f}, {4, 0.2f, 10.5f}, {16.7f, 0, 0});
    NavAgent* agent = PlaceAgent({});
    ASSERT_TRUE(agent->SetDestination({10, 3, 0}));
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_THAT(agent->Owner().Position(), IsAt(10, 3, 0, 0.1f));
}

TEST_F(Paths, IgnoreWhatIsNotScenery) {
    // Four walls across one line, of which the first three must not count: a trigger, one with a
    // moving body and one on a layer that is left out. The last is plain scenery until it starts
    // to move.
    const auto placeWall = [](float z) { return PlaceBox({0, 1.5f, z}, {10, 3, 1}); };
    NavigationSettings settings;
    settings.layers = ~LayerMask::Of(9);
    Navigation::Configure(settings);
    placeWall(2)->SetTrigger(true);
    placeWall(4)->AddComponent<RigidBody>()->isKinematic = true;
    placeWall(6)->Owner().SetLayer(9);
    SceneObject& cart = placeWall(8)->Owner();
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));

    // A centimetre in each of five frames is enough for the cart to be taken for a moving thing.
    // It still stands across the line, but no longer bends the path.
    for (int frame = 0; frame < 5; ++frame) {
        cart.SetPosition(cart.Position() + Math::RIGHT * 0.01f);
        Step();
    }
    EXPECT_TRUE(IsStraight({}, {0, 0, 12}));
}

TEST_F(Paths, SceneryThatAScriptMovesIsSeenBeforeTheNextStep) {
    // With this off, physics does not take over moved transforms by itself, so the queries have to
    // bring the wall up to date. No step runs between the moves.
    Physics::SetAutoSyncTransforms(false);
    BoxCollider* wall = PlaceBox({0, 1.5f, 6}, {10, 3, 1});
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));
    wall->Owner().SetPosition({40, 1.5f, 6});
    EXPECT_TRUE(IsStraight({}, {0, 0, 12}));
    wall->Owner().SetPosition({0, 1.5f, 6});
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));
}

TEST_F(Paths, SceneryMovedBeforeItWasFirstSeenIsFollowedWhenItMovesAgain) {
    Physics::SetAutoSyncTransforms(false);
    BoxCollider* wall = PlaceBox({40, 1.5f, 6}, {10, 3, 1});
    // Moved after it was placed but before any query. If its first position were the one
    // remembered, the last move back there would look like no change, and the wall would stay in
    // the way.
    wall->Owner().SetPosition({0, 1.5f, 6});
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));
    wall->Owner().SetPosition({40, 1.5f, 6});
    EXPECT_TRUE(IsStraight({}, {0, 0, 12}));
}

TEST_F(Paths, APillarThatOnlyTurnsOnTheSpotStaysInTheWay) {
    auto* pillar = Place<CapsuleCollider>({0, 2, 6});
    pillar->SetRadius(3);
    pillar->SetHeight(4);
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));
    // Turned every frame, as a moving one is moved: its shape stays exactly where it was.
    for (int frame = 1; frame <= 5; ++frame) {
        // Five frames of change turned the cart in an earlier test into something that moves.
        // Turning a capsule about its upright axis leaves its shape in place, so it must not
        // count.
        pillar->Owner().SetRotation(Math::Euler(0, 30.0f * frame, 0));
        Step();
    }
    EXPECT_TRUE(pillar->IsScenery());
    EXPECT_FALSE(IsStraight({}, {0, 0, 12}));
}

TEST_F(Paths, AgentKeepsItsSpeedAndStopsShortByItsStoppingDistance) {
    NavAgent* agent = PlaceAgent({0, 1, 0});
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
    EXPECT_NEAR(agent->RemainingDistance(), 20, 1e-3);
    Step(50);
    // 50 steps are one second, which covers 5 units. The agent was placed at height 1 and has been
    // set down on the ground.
    EXPECT_THAT(agent->Owner().Position(), IsAt(0, 0, 5, 0.01f));
    EXPECT_THAT(agent->Velocity(), IsAt(0, 0, 5, 0.01f));

    // Stopping halts the agent but keeps its path: 15 units remain after another second.
    agent->SetStopped(true);
    Step(50);
    EXPECT_NEAR(agent->RemainingDistance(), 15, 0.01f);
    agent->SetStopped(false);
    // Time enough for 20 units, but the agent ends at 18, 2 short of its goal.
    Step(200);
    EXPECT_THAT(agent->Owner().Position(), IsAt(0, 0, 18, 0.02f));
    EXPECT_EQ(agent->Velocity(), Vector3());
}

TEST_F(Paths, AgentGoesRoundAWall) {
    const Bounds wall = PlaceBox({0, 1, 5}, {10, 3, 1})->GetBounds();
    NavAgent* agent = PlaceAgent({});
    agent->SetDestination({0, 0, 10});
    // Straight ahead it would be 10. By way of the wall's end it is about 2 * sqrt(5² + 5²), or
    // 14.1.
    EXPECT_GT(agent->RemainingDistance(), 14);
    // Widens the wall by 0.3 on each side, since the agent's centre has to keep its distance too.
    EXPECT_TRUE(ArrivesAvoiding(*agent, {wall.center, wall.size + 0.6f}));
    EXPECT_THAT(agent->Owner().Position(), IsAt(0, 0, 10, 0.02f));
}

TEST_F(Paths, AgentGoesRoundANewObstacleAndThroughOneThatIsOff) {
    NavAgent* agent = PlaceAgent({});
    agent->SetDestination({0, 0, 20});
    // Half a second of walking, so the door appears across a path that is already being followed,
    // 7.5 units ahead.
    Step(25);
    SceneObject* door = Spawn(R"({"position": [0, 1, 10],
        "components": {"BoxCollider": {"size": [8, 3, 1]}, "NavObstacle": {"size": [8, 3, 1]}}})");
    EXPECT_TRUE(ArrivesAvoiding(*agent, {{0, 0, 10}, {8.5f, 2, 1.5f}}));
    EXPECT_THAT(agent->Owner().Position(), IsAt(0, 0, 20, 0.02f));

    door->SetPosition({30, 1, 10});
    EXPECT_TRUE(IsStraight({}, {0, 0, 20}));
    // The obstacle takes its effect along: the old place is open and the new one blocked.
    EXPECT_FALSE(IsStraight({30, 0, 0}, {30, 0, 20}));
    // With the obstacle off the way is free although the object still has its box collider, so
    // that collider does not count as scenery here.
    door->GetComponent<NavObstacle>()->SetEnabled(false);
    EXPECT_TRUE(IsStraight({30, 0, 0}, {30, 0, 20}));
}

TEST_F(Paths, AgentsPassEachOtherOnlyWithAvoidance) {
    for (const auto quality : {NavAgent::Avoidance::None, NavAgent::Avoidance::Medium, NavAgent::Avoidance::High}) {
        SCOPED_TRACE(EnumName(quality));
        NavAgent* first = PlaceAgent({});
        NavAgent* second = PlaceAgent({0, 0, 10});
        first->avoidance = second->avoidance = quality;
        first->SetDestination({0, 0, 10});
        second->SetDestination({});
        float nearest = Math::INFINITE;
        // The two swap places and meet head on. The smallest distance is taken over all steps,
        // because at the end they are far apart again.
        EXPECT_TRUE(StepUntil([&] {
            nearest = std::min(nearest, Math::Distance(first->Owner().Position(), second->Owner().Position()));
            return !first->HasPath() && !second->HasPath();
        }));
        // Checks both directions at once: with avoidance they keep more than 0.9 apart, without it
        // they must come closer.
        EXPECT_EQ(nearest > 0.9f, quality != NavAgent::Avoidance::None) << nearest;
        // Agents of one round would stand in the way of the next.
        Destroy(&first->Owner());
        Destroy(&second->Owner());
    }
}

TEST_F(Paths, AgentsThatStartOnOneSpotDoNotHoldEachOtherUp) {
    PlaceAgent({});
    // Both stand on the same point, where there is no direction that leads away from the other.
    // The walk of 10 units takes 2 seconds at speed 5, so the limit of 3 leaves little time to
    // lose.
    NavAgent* agent = PlaceAgent({});
    agent->SetDestination({10, 0, 0});
    EXPECT_TRUE(StepUntil([&] { return !agent->HasPath(); }, 3));
}

TEST_F(Paths, AgentIsPushedAlongWallsWarpedAndPlaced) {
    PlaceBox({3, 1.5f, 0}, {1, 3, 60});
    NavAgent* agent = PlaceAgent({});
    // The wall's face is at x = 2.5. The part of the push that leads into it is lost, while the
    // part along it carries the agent the full way to z = 10.
    agent->Move({10, 0, 10});
    EXPECT_THAT(agent->Owner().Position(), IsAt(1.8f, 0, 10, 0.3f));

    agent->SetDestination({0, 0, -10});
    // Warping drops the path and sets the agent down on the ground.
    EXPECT_TRUE(agent->Warp({-100, 1, 0}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_THAT(agent->Owner().Position(), IsAt(-100, 0, 0, 0.01f));

    // There is no ground near this height. After the failure the agent accepts no destination
    // until its object is placed on the floor again.
    EXPECT_FALSE(agent->Warp({0, 50, 0}));
    EXPECT_FALSE(agent->SetDestination({}));
    agent->Owner().SetPosition({-5, 0, 0});
    EXPECT_TRUE(agent->IsOnMesh());
    // The agent has to notice at once, without a step, that the ground under it is gone.
    Destroy(&floor->Owner());
    EXPECT_FALSE(agent->IsOnMesh());
}

TEST_F(Paths, WalkingAgentTakesUpWhereverItsObjectOrItsParentIsPut) {
    SceneObject* carrier = World::Create();
    NavAgent* agent = carrier->CreateChild("Walker")->AddComponent<NavAgent>();
    agent->speed = 5;
    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    Step(10);

    // Moves the agent only through its parent. It must go on from the new place and not pull
    // itself back to where it last walked. The tolerance leaves room for one step of 0.1.
    carrier->SetPosition({0, 0, 10});
    Step();
    EXPECT_NEAR(agent->Owner().Position().z, 10, 0.3f);
    agent->Owner().SetPosition({-10, 0, -10});
    Step();
    EXPECT_THAT(agent->Owner().Position(), IsAt(-10, 0, -10, 0.3f));
    // Being moved does not cost it the destination: it still reaches the point set at the start.
    EXPECT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_THAT(agent->Owner().Position(), IsAt(20, 0, 0, 0.1f));
}

TEST_F(Paths, NumbersThatAreNotFiniteFindAndMoveNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::infinity();
    NavAgent* agent = PlaceAgent({});
    // An agent whose own position is no number, to show that it cannot be set walking.
    NavAgent* lost = PlaceAgent({nan, 0, 0});
    for (const Vector3& wild : {Vector3(nan, 0, 0), Vector3(0, huge, 0), Vector3(-huge, 0, nan)}) {
        EXPECT_FALSE(Navigation::FindNearest(wild, 10));
        EXPECT_FALSE(Navigation::FindPath({}, wild));
        EXPECT_FALSE(Navigation::FindPath(wild, {}));
        EXPECT_FALSE(agent->SetDestination(wild));
        EXPECT_FALSE(agent->Warp(wild));
        agent->Move(wild);
        lost->SetDestination({3, 0, 3});
    }
    EXPECT_FALSE(Navigation::FindNearest({}, nan));
    // An infinite reach is allowed, unlike an infinite point or a reach that is no number.
    EXPECT_THAT(Navigation::FindNearest({1, 5, 1}, huge).value(), IsAt(1, 0, 1, 0.01f));
    Step(10);
    // None of the wild moves may have left a trace that shows up in later steps, and the agent can
    // still be sent somewhere.
    EXPECT_THAT(agent->Owner().Position(), IsAt(0, 0, 0, 0.01f));
    EXPECT_FALSE(lost->IsOnMesh());
    EXPECT_TRUE(agent->SetDestination({3, 0, 3}));
    EXPECT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
}

} // namespace
} // namespace Orvane::Testing
