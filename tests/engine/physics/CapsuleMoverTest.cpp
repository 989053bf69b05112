/*
 * Drives a CapsuleMover over floors, stairs, ramps, walls and terrain and checks where it stops
 * and whether it stays grounded. The Mover fixture gives each test a floor and a mover at the
 * origin. StandAt puts the mover in place, then Walk feeds it one small motion per frame, at 60
 * frames a second, with a constant downward press. Many positions allow for a gap of about 0.01
 * that the mover keeps from surfaces.
 */
#include <random>

#include "engine/physics/CapsuleMover.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;

class Mover : public EngineTest {
protected:
    void StandAt(Vector3 position) { mover->SetPosition(position, {true, true}); }
    Vector3 Position() const { return mover->Owner().Position(); }

    /// Walks while pressing down as a character does. Returns in how many frames it was off the ground.
    int Walk(Vector3 velocity, float seconds) {
        int airborneFrames = 0;
        // Rounding matters: a product such as 10 / speed * 60 may land just under a whole number,
        // and truncation would lose a frame.
        for (int frame = 0; frame < Math::RoundToInt(seconds * 60); ++frame) {
            // The press is 0.16 m a frame. It keeps the mover on the ground when it walks
            // downhill, and it is also the speed of a fall here.
            mover->Move((velocity + Math::DOWN * 9.6f) / 60.0f);
            airborneFrames += !mover->IsGrounded();
        }
        return airborneFrames;
    }

    /// A slope that rises toward +Z from z = 2.
    static BoxCollider* PlaceRamp(float degrees) {
        const Quaternion tilt = Math::Euler(-degrees, 0, 0);
        // The offset runs from the near top edge to the centre of the box, and it is rotated with
        // the box. That edge therefore stays at height 0 and z = 2 at any angle.
        return PlaceBox(Vector3(0, 0, 2) + tilt * Vector3(0, -0.5f, 20), {200, 1, 40}, {-degrees, 0, 0});
    }

    BoxCollider* floor = PlaceFloor(1000);
    CapsuleMover* mover = Place<CapsuleMover>({});
};

TEST_F(Mover, SeveralThatArriveOnOneSpotAllComeApart) {
    const std::array movers{mover, Place<CapsuleMover>({}), Place<CapsuleMover>({}), Place<CapsuleMover>({})};
    for (int frame = 0; frame < 5; ++frame) {
        for (CapsuleMover* each : movers)
            each->Move(Math::DOWN * 0.1f);
    }
    for (const CapsuleMover* one : movers) {
        // Two capsules of radius 0.5 are clear of each other at a distance of 1, and 0.99 leaves a
        // little tolerance.
        for (const CapsuleMover* other : movers)
            EXPECT_TRUE(one == other || Math::Distance(one->Owner().Position(), other->Owner().Position()) > 0.99f);
    }
}

TEST_F(Mover, LandsOnItsFeetAndReportsTheGround) {
    StandAt({400, 3, -400});
    EXPECT_FALSE(mover->IsGrounded());
    std::optional<CapsuleMover::Hit> last;
    mover->onHit.Add([&](const CapsuleMover::Hit& hit) { last = hit; });

    mover->Move({0, -10, 0});
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_THAT(Position(), IsAt(400, 0, -400, 0.011f));
    EXPECT_EQ(last.value().collider.Get(), floor);
    EXPECT_THAT(last->point, IsAt(400, 0, -400));

    // A purely sideways move, without any downward press, must not lose the ground. A move upward
    // must.
    mover->Move({1, 0, 0});
    EXPECT_TRUE(mover->IsGrounded());
    mover->Move({0, 0.1f, 0});
    EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(Mover, ClimbsStairsAtAnySpeed) {
    // Step number n has its front at z = 2 + 0.3 * n and its top at 0.25 * (n + 1), so the last
    // top is at 2.5. At 50 m/s one frame covers 0.83 m, almost three steps at once.
    for (int step = 0; step < 10; ++step)
        PlaceBox({0, 0.125f + 0.25f * step, 52 + 0.3f * step}, {4, 0.25f, 100});
    for (const float speed : {0.5f, 5.0f, 50.0f}) {
        SCOPED_TRACE(speed);
        StandAt({});
        EXPECT_EQ(Walk({0, 0, speed}, 10 / speed), 0);
        EXPECT_THAT(Position(), IsAt(0, 2.51f, 10, 0.05f));
    }
}

TEST_F(Mover, StepsUpOnlyAsHighAsItsStepHeight) {
    // The limit lies between 0.29 and 0.35. A ledge of 0.49 still meets the round bottom of the
    // capsule, which must not ride up over it.
    for (const auto& [height, climbs] : {std::pair(0.29f, true), {0.35f, false}, {0.49f, false}}) {
        SCOPED_TRACE(height);
        BoxCollider* ledge = PlaceBox({0, height / 2, 12}, {4, height, 20});
        StandAt({});
        Walk({0, 0, 5}, 1);
        EXPECT_NEAR(Position().y, climbs ? height : 0, 0.02f);
        EXPECT_EQ(Position().z > 2, climbs);
        DestroyNow(&ledge->Owner());
    }
}

TEST_F(Mover, SlidesAlongAWallOfManyBlocksIntoACorner) {
    for (int block = 0; block < 12; ++block)
        PlaceBox({2.5f, 1.5f, block}, {1, 3, 1});
    PlaceBox({0, 1.5f, 10.5f}, {10, 3, 1});
    StandAt({});
    Walk({4, 0, 4}, 2);
    // The blocks' face is at x = 2, so radius and gap leave 1.49. Reaching the full 8 m along z
    // shows that no seam between blocks held the mover back.
    EXPECT_THAT(Position(), IsAt(1.49f, 0.01f, 8, 0.02f));
    Walk({4, 0, 4}, 2);
    EXPECT_THAT(Position(), IsAt(1.49f, 0.01f, 9.49f, 0.02f));
}

TEST_F(Mover, WalksUpAGentleSlopeAndStopsAtASteepOne) {
    for (const auto& [degrees, climbs] : {std::pair(20.0f, true), {44.0f, true}, {47.0f, false}, {70.0f, false}}) {
        SCOPED_TRACE(degrees);
        BoxCollider* ramp = PlaceRamp(degrees);
        StandAt({});
        EXPECT_EQ(Walk({1, 0, 5}, 2), 0);
        EXPECT_NEAR(Position().x, 2, 0.05f);
        // A climb keeps its full horizontal speed, so z reaches 10. Otherwise the round bottom
        // touches the ramp 0.5 * tan(angle / 2) before its foot: 0.22 at 47 degrees and 0.35 at
        // 70, so z is 1.78 or 1.65.
        EXPECT_NEAR(Position().z, climbs ? 10 : 1.7f, climbs ? 0.02f : 0.15f);
        if (climbs) {
            const Vector3 resting = Position();
            // Pressing down on a slope that can be climbed must not make the mover creep downhill.
            Walk({}, 1);
            EXPECT_THAT(Position(), IsNear(resting, 0.01f));
        }
        DestroyNow(&ramp->Owner());
    }
}

TEST_F(Mover, SlipsDownASteepSlope) {
    PlaceRamp(60);
    StandAt({0, 8, 5});
    // The ramp's surface at z = 5 is about 5.2 high, so the drop alone takes more than ten frames
    // at 0.16 m each.
    EXPECT_GT(Walk({}, 2), 10);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, 0, 0.02f);
}

TEST_F(Mover, CrossesRollingTerrainWithoutSnagging) {
    std::vector<std::string> rows;
    for (int z = 0; z <= 40; ++z) {
        std::vector<float> heights;
        // The samples are 1 m apart. The slope stays at or below 0.5, about 27 degrees, so the
        // mover can climb all of it, and the lowest point is 1 m above the floor.
        for (int x = 0; x <= 40; ++x)
            heights.push_back(3 + std::sin(x * 0.4f) + std::cos(z * 0.3f));
        rows.push_back(fmt::format("[{}]", fmt::join(heights, ",")));
    }
    Spawn(fmt::format(R"({{"components": {{"HeightFieldCollider":
                          {{"field": {{"type": "HeightField", "size": 40, "heights": [{}]}}}}}}}})",
                      fmt::join(rows, ",")));
    StandAt({2, 10, 2});
    // One second of pressing covers up to 9.6 m, enough to land from a height of 10 before the
    // walk is measured.
    Walk({}, 1);
    EXPECT_EQ(Walk({5, 0, 4}, 7), 0);
    EXPECT_THAT(Position(), IsAt(37, 3 + std::sin(37 * 0.4f) + std::cos(30 * 0.3f), 30, 0.15f));
}

TEST_F(Mover, NeverTunnelsOutOfAPaperThinRoom) {
    Spawn(R"({"position": [0, 12, 0], "rotation": [0, 20, 0],
              "components": {"MeshCollider": {"mesh": {"type": "ShapeMesh", "size": [6, 4, 6]}}}})");
    PlaceBox({1, 11, 1}, {0.01f, 2, 3}, {25, 70, 10});
    StandAt({-1, 11, -1});
    // The fixed seed makes a failing frame repeatable.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> component(-1, 1);
    for (int frame = 0; frame < 5000; ++frame) {
        const Vector3 direction = Math::Normalize(Vector3{component(random), component(random), component(random)});
        // Every hundredth frame, the first included, moves 500 m, far beyond the room. The others
        // move about 1.7 m.
        mover->Move(direction * (frame % 100 ? 50.0f / 30 : 500.0f));
        // Position is at the feet. In the room's own axes, a capsule of radius 0.5 and height 2
        // leaves the feet 2.5 m to each side, and heights from 10 to 12, hence the centre at 11.
        const Vector3 inRoom = Math::Euler(0, -20, 0) * (Position() - Vector3(0, 11, 0));
        ASSERT_TRUE(Bounds({}, {5, 2, 5}).Contains(inRoom)) << "frame " << frame;
    }
}

TEST_F(Mover, IsBlockedByOtherMoversButNotByTriggersIgnoredOrOwnColliders) {
    mover->Owner().CreateChild("Shield")->AddComponent<BoxCollider>();
    Place<BoxCollider>({0, 1, 2})->SetTrigger(true);
    Place<BoxCollider>({0, 1, 4})->Ignore(*mover);
    Place<BoxCollider>({0, 1, 6}, 9);
    // The mover's layer is 0, so this pair lets it through the box on layer 9.
    Physics::IgnoreLayers(9, 0);
    Place<CapsuleMover>({0, 0, 9});
    StandAt({});
    Walk({0, 0, 5}, 3);
    // 15 m of walking ends at the other mover, one metre short of its centre, which is two radii.
    EXPECT_THAT(Position(), IsAt(0, 0, 8, 0.03f));
}

TEST_F(Mover, PartsFromAnotherOnTheSameSpot) {
    Place<CapsuleMover>({0, 0.01f, 0});
    mover->Owner().SetPosition({0, 0.01f, 0});
    mover->Move({});
    // Even a zero motion separates the two. The direction is left open, so only the distance is
    // checked.
    EXPECT_NEAR(Math::Length(Position()), 1, 0.02f);
    EXPECT_NEAR(Position().y, 0, 0.02f);
}

TEST_F(Mover, GrowingPushesItOutOfAWallOnlyWhenAsked) {
    PlaceBox({1.1f, 2, 0}, {1, 4, 4});
    StandAt({});
    mover->SetShape(0.9f, 2, {0, 1, 0});
    // The wall's face is at x = 0.6, so a radius of 0.9 reaches 0.3 into it, and the plain call
    // leaves that overlap alone.
    EXPECT_EQ(Position().x, 0);
    // The shape is the same as before, so the option has to act even when nothing grows.
    mover->SetShape(0.9f, 2, {0, 1, 0}, {.resolvePenetration = true});
    EXPECT_NEAR(Position().x, -0.3f, 0.02f);
}

TEST_F(Mover, IgnoresMotionThatIsNotFiniteAndMotionWhileDisabled) {
    mover->Move({std::nanf(""), 0, 0});
    mover->SetEnabled(false);
    mover->Move({1, 0, 0});
    EXPECT_EQ(Position(), Vector3());
}

} // namespace
} // namespace Orvane::Testing
