/*
 * Steps the physics world and checks where bodies end up, in 3D and in 2D. Each test places
 * colliders, gives a body a velocity, force or constraint, runs a number of fixed steps, and
 * compares position, velocity or contact impulse with a value worked out by hand. The expected
 * numbers rest on a step of 0.02 seconds, so 50 steps make one second. Tests that loop over cases
 * destroy their bodies after each round, or leftovers would collide with the next ones.
 */
#include "engine/physics/Colliders2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using Bodies = EngineTest;

// The collider sits on the same object as the returned body, so tests reach it through
// GetComponent and remove both by destroying the owner.
RigidBody* PlaceBall(Vector3 position, float radius = 0.5f) {
    SphereCollider* ball = Place<SphereCollider>(position);
    ball->SetRadius(radius);
    return ball->AddComponent<RigidBody>();
}

TEST_F(Bodies, FallAndRestOnBoxesAndMeshesUntilTheGroundGoes) {
    for (const char* ground : {R"("BoxCollider": {"center": [0, -0.5, 0]})",
                               R"("MeshCollider": {"mesh": {"type": "ShapeMesh", "shape": "Floor"}})"}) {
        SCOPED_TRACE(ground);
        SceneObject* floor = Spawn(fmt::format(R"({{"scale": [20, 1, 20], "components": {{{}}}}})", ground));
        // The box is raised by half its height, so the crate's position is its underside and reads
        // 0 at rest.
        SceneObject* crate = Spawn(R"({"position": [1, 3, 2],
                                       "components": {"BoxCollider": {"center": [0, 0.5, 0]}, "RigidBody": {"mass": 2}}})");
        Collision last;
        ContactEvents::Of(*crate).onCollision.Add([&](const Collision& collision) { last = collision; });

        StepSeconds(3);
        EXPECT_NEAR(crate->Position().y, 0, 0.02f);
        EXPECT_THAT(crate->Position(), IsAt(1, 0, 2, 0.25f));
        EXPECT_EQ(last.other.Get(), floor->GetComponent<Collider>());
        // At rest each step's contact cancels one step of gravity: mass 2 * 9.81 * 0.02 is about
        // 0.39.
        EXPECT_THAT(last.impulse, IsAt(0, 2 * 9.81f * 0.02f, 0, 0.03f));

        Destroy(floor);
        StepSeconds(1);
        // One second of free fall gives about -5, which also shows that a resting crate wakes when
        // its ground is destroyed.
        EXPECT_NEAR(crate->Position().y, -5, 0.1f);
        Destroy(crate);
    }
}

TEST_F(Bodies, ObeyImpulsesForcesAndConstraints) {
    // The mass is 4, so an impulse of 8 gives 2 m/s. A force acts for one step only: 200 / 4 *
    // 0.02 gives 1 m/s. A velocity that is not a number is ignored, and a kinematic body moves by
    // its velocity but does not fall.
    const struct {
        std::function<void(RigidBody&)> setUp;
        Vector3 afterOneSecond;
    } cases[] = {
        {[](RigidBody& body) { body.AddImpulse({8, 0, 0}); }, {2, 0, 0}},
        {[](RigidBody& body) { body.AddForce({0, 0, 200}); }, {0, 0, 1}},
        {[](RigidBody& body) { body.SetVelocity({std::nanf(""), 0, 0}); }, {}},
        {[](RigidBody& body) { body.useGravity = true; }, {0, -5, 0}},
        {[](RigidBody& body) {
             body.useGravity = body.isKinematic = true;
             body.SetVelocity({1, 0, 0});
         },
         {1, 0, 0}},
        {[](RigidBody& body) {
             body.constraints = Freeze::PositionX;
             body.SetVelocity({1, 0, 3});
         },
         {0, 0, 3}},
    };
    for (const bool isSolid : {true, false}) {
        for (const auto& [setUp, expected] : cases) {
            RigidBody* body = PlaceBall({});
            body->GetComponent<Collider>()->SetTrigger(!isSolid);
            // Gravity and mass are set before setUp runs, so that a case can turn gravity back on
            // and its impulse meets the right mass.
            body->useGravity = false;
            body->SetMass(4);
            setUp(*body);
            Step(50);
            EXPECT_THAT(body->Owner().Position(), IsNear(expected, 0.01f)) << isSolid;
            Destroy(&body->Owner());
        }
    }
}

TEST_F(Bodies, FastBallBouncesOffAThinWallUnlessItIgnoresIt) {
    BoxCollider* wall = PlaceBox({0, 0, 5}, {10, 10, 0.05f});
    for (const bool ignores : {false, true}) {
        RigidBody* ball = PlaceBall({}, 0.1f);
        ball->useGravity = false;
        ball->bounciness = 0.5f;
        ball->GetComponent<Collider>()->Ignore(*wall, ignores);
        // At 50 m/s the ball covers 1 m a step, twenty times the wall's thickness, so checking
        // only end positions would miss the wall. Half the speed comes back: 50 * 0.5 is 25.
        ball->SetVelocity({0, 0, 50});
        Step(10);
        EXPECT_NEAR(ball->Velocity().z, ignores ? 50 : -25, 3);
        Destroy(&ball->Owner());
    }
}

TEST_F(Bodies, PushEachOther) {
    Physics::SetGravity({});
    RigidBody* cue = PlaceBall({});
    RigidBody* target = PlaceBall({2, 0, 0});
    cue->SetVelocity({4, 0, 0});
    StepSeconds(1);
    EXPECT_NEAR(cue->Velocity().x + target->Velocity().x, 4, 0.01f);
    // With equal masses the target gets at least half of the 4 m/s, even if the two do not bounce
    // at all.
    EXPECT_GE(target->Velocity().x, 1.99f);
}

TEST_F(Bodies, FlatBodySlidesAlongATileWallAndKeepsItsDepth) {
    Spawn(R"({"components": {"TileMapCollider2D": {}, "TileMap":
             {"tiles": {"#": {"solid": true}}, "rows": ["########", "       #", "       #"]}}})");
    SceneObject* walker = Spawn(R"({"position": [0.5, 0.5, 7], "components": {"CapsuleCollider2D": {},
                                    "RigidBody2D": {"gravityScale": 0, "friction": 0, "constraints": "Rotation"}}})");
    Vector3 push;
    ContactEvents::Of(*walker).onCollision.Add([&](const Collision& collision) { push += collision.impulse; });
    for (int step = 0; step < 200; ++step) {
        // Contacts take speed away, so the velocity is set anew each step to keep pressing up and
        // to the right.
        walker->GetComponent<RigidBody2D>()->SetVelocity({2, 2});
        Step();
    }
    // The ceiling's underside is at y = 2 and the end wall's face at x = 7. The capsule stops half
    // its size short of both, 0.5 and 0.25, and the depth of 7 is untouched.
    EXPECT_THAT(walker->Position(), IsAt(6.75f, 1.5f, 7, 0.03f));
    EXPECT_EQ(walker->Rotation(), Quaternion());
    EXPECT_LT(push.y, 0);
}

} // namespace
} // namespace Orvane::Testing
