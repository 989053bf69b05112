#include "core/physics/PhysicFunctions.h"

#include "core/physics/PhysicFunctions2D.h"
#include "core/physics/PhysicUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Colliders2D.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using Engine::TriggerMode;
using PhysicQueries = EngineTest;

constexpr LayerMask ALL = LayerMask::All();

TEST_F(PhysicQueries, SingleRaycastClearsItsResultOnAMiss) {
    SceneObject& box = Place<Engine::BoxCollider>({0, 0, 3})->Owner();
    PhysicFunctions functions(4);
    PhysicRaycastResult result;
    ASSERT_TRUE(functions.SingleRaycast({}, {0, 0, 3}, result, ALL));
    EXPECT_EQ(result.transform.Get(), &box);
    EXPECT_EQ(result.distance, 2.5f);

    EXPECT_FALSE(functions.SingleRaycast({}, {0, 0, 2}, result, ALL));
    EXPECT_FALSE(result.transform);
    EXPECT_EQ(result.point, Vector3());
    EXPECT_EQ(functions.Raycast({0, 0, 3}, {0, 0, 3}, ALL), 0);
}

TEST_F(PhysicQueries, RaycastDownSortsByDistanceFromThePosition) {
    for (const float top : {0.45f, 0.3f, -0.4f, -0.6f})
        PlaceBox({0, top - 0.01f, 0}, {1, 0.02f, 1});
    PhysicFunctions functions(8);
    ASSERT_EQ(functions.RaycastDown({}, ALL, 1), 3);
    EXPECT_NEAR(functions.GetRaycastPoint(0).y, 0.3f, 1e-4);
    EXPECT_NEAR(functions.GetRaycastPoint(1).y, -0.4f, 1e-4);
    EXPECT_NEAR(functions.GetRaycastPoint(2).y, 0.45f, 1e-4);
}

TEST_F(PhysicQueries, SortedOverlapGoesByPositionAndOneColliderCanBeCastAt) {
    SceneObject& large = PlaceBox({10, 0, 0}, Vector3(19))->Owner();
    SceneObject& small = Place<Engine::SphereCollider>({-3, 0, 0})->Owner();
    PhysicFunctions functions(8);
    ASSERT_EQ(functions.OverlapObjects({}, 5, ALL, true), 2);
    EXPECT_EQ(functions.GetOverlapObject(0), &small);
    EXPECT_EQ(functions.GetOverlapObject(1), &large);
    EXPECT_THAT(functions.GetOverlapColliderClosestPoint(1, {}), IsAt(0.5f, 0, 0));

    PhysicRaycastResult result;
    EXPECT_TRUE(functions.GetOverlapColliderRaycast(1, {-9, 0, 0}, Math::RIGHT, result, 20));
    EXPECT_EQ(result.distance, 9.5f);
    EXPECT_FALSE(functions.GetOverlapColliderRaycast(0, {1, 0, 0}, Math::FORWARD, result, 5));
    EXPECT_THAT(result.point, IsAt(1, 0, 5));
    EXPECT_THAT(result.normal, IsAt(0, 0, -1));
    EXPECT_EQ(result.distance, 5);
    EXPECT_FALSE(result.transform);
}

TEST_F(PhysicQueries, PickWhatIsUnderThePointerInEitherDimension) {
    const auto* camera = Place<Engine::Camera>({4, 2, -10});
    const Vector3 middle{camera->ViewportToScreenPoint({0.5f, 0.5f}), 0};
    SceneObject& solid = Place<Engine::BoxCollider>({4, 2, 0})->Owner();
    Engine::Collider* flat = Place<Engine::CircleCollider2D>({4, 2, 3});
    flat->SetTrigger(true);
    Vector3 pointer;

    PhysicFunctions space(4);
    ASSERT_EQ(space.RaycastPickObjects(*camera, middle, ALL, 100, pointer), 1);
    EXPECT_EQ(space.GetRaycastObject(0), &solid);

    PhysicFunctions2D plane(4);
    ASSERT_EQ(plane.RaycastPickObjects(*camera, middle, ALL, 0, pointer, TriggerMode::Ignore), 1);
    EXPECT_EQ(plane.GetRaycastObject(0), &flat->Owner());
    EXPECT_THAT(pointer, IsAt(4, 2, 0));
    EXPECT_EQ(plane.RaycastDown({4, 3, 0}, ALL, 100), 0);
    EXPECT_EQ(plane.OverlapObjects({4, 3, 90}, 1, ALL, true, TriggerMode::Ignore), 1);
}

TEST_F(PhysicQueries, GroundIsTheNearestSolidSurfaceOfAnotherTree) {
    PlaceFloor();
    PlaceBox({0, 0.85f, 0}, {1, 0.1f, 1})->SetTrigger(true);
    SceneObject* cart = World::Create();
    PlaceBox({0, 1.45f, 0}, {1, 0.1f, 1})->Owner().SetParent(cart);
    SceneObject* rider = cart->CreateChild("Rider");

    const Vector3 origin{0, 1, 0};
    EXPECT_THAT(PhysicUtils::FindGroundedPosition(origin, 4, 4, ALL), IsAt(0, 1.5f, 0));
    EXPECT_THAT(PhysicUtils::FindGroundedPosition(origin, 4, 4, ALL, rider), IsAt(0, 0, 0));

    std::array<Engine::RaycastHit, 4> hits;
    Vector3 result;
    EXPECT_FALSE(PhysicUtils::FindGroundedPosition(origin, hits, 0.8f, ALL, result));
    EXPECT_EQ(result, origin);
}

} // namespace
} // namespace Orvane::Testing
