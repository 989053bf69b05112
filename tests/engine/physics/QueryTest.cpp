/*
 * Checks raycasts, shape casts, overlaps and closest points against colliders whose surfaces can
 * be worked out by hand, first in 3D and at the end in the 2D plane. Tests place colliders, ask
 * Physics or Physics2D, and compare distances, points or counts. Others move, disable or resize
 * colliders between queries, to show that the search structure follows. One test compares
 * ConvexTests with brute-force sampling, and one loads broken components and expects an error.
 */
#include <random>

#include "engine/physics/Colliders2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics2D.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;
using Queries = EngineTest;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

TEST_F(Queries, EveryShapeAnswersWhereItsTopIs) {
    // Each object is scaled by 2, and turning it about the vertical axis does not move its top.
    // The first box reaches (1 + 3 / 2) * 2 = 5. The mover's height of 2 counts from its feet,
    // giving 4. In the last case MeshCollider has no mesh of its own and uses the one in MeshView.
    const struct {
        const char* components;
        float top;
    } cases[] = {
        {R"("BoxCollider": {"size": [2, 3, 2], "center": [0, 1, 0]})", 5},
        {R"("SphereCollider": {"radius": 1})", 2},
        {R"("CapsuleCollider": {"radius": 0.5, "height": 3})", 3},
        {R"("CapsuleCollider": {"radius": 0.5, "height": 3, "axis": "X"})", 1},
        {R"("CapsuleMover": {})", 4},
        {R"("MeshCollider": {"mesh": {"type": "ShapeMesh", "size": 3}})", 3},
        {R"("MeshView": {"mesh": {"type": "ShapeMesh", "size": 4}}, "MeshCollider": {})", 4},
    };
    for (const auto& [components, top] : cases) {
        SCOPED_TRACE(components);
        SceneObject* object = Spawn(fmt::format(
            R"({{"position": [5, 0, 7], "rotation": [0, 30, 0], "scale": 2, "components": {{{}}}}})", components));
        const Collider* collider = object->GetComponent<Collider>();
        const Vector3 above{5, 20, 7};
        RaycastHit hit;

        // The direction is three units long on purpose: the distance must still come back in
        // metres.
        ASSERT_EQ(Physics::RaycastAll(above, Math::DOWN * 3.0f, {&hit, 1}), 1);
        EXPECT_EQ(hit.object.Get(), object);
        EXPECT_THAT(hit.point, IsAt(5, top, 7));
        EXPECT_THAT(hit.normal, IsAt(0, 1, 0));
        EXPECT_NEAR(hit.distance, 20 - top, 1e-3);
        // The ray ends 0.1 short of the top, so the maximum distance has to be respected.
        EXPECT_FALSE(Physics::Raycast(above, Math::DOWN, 19.9f - top));

        ASSERT_EQ(Physics::SphereCastAll(above, 0.5f, Math::DOWN, {&hit, 1}), 1);
        EXPECT_NEAR(hit.distance, 19.5f - top, 1e-3);
        // The box is given by half sizes, so its underside starts at 19. It is narrow so that it
        // comes down on the crown of the round shapes.
        ASSERT_EQ(Physics::BoxCastAll({above, {0.2f, 1, 0.2f}}, Math::DOWN, {&hit, 1}), 1);
        EXPECT_NEAR(hit.distance, 19 - top, 5e-3);
        EXPECT_THAT(hit.normal, IsAt(0, 1, 0, 0.02f));

        // The centre is 1 above the top, so radii just over and just under 1 bracket the surface.
        EXPECT_EQ(Physics::OverlapSphere({5, top + 1, 7}, 1.01f).size(), 1);
        EXPECT_EQ(Physics::OverlapSphere({5, top + 1, 7}, 0.99f).size(), 0);
        EXPECT_EQ(Physics::OverlapBox({{5, top + 1, 7}, Vector3(1.01f)}).size(), 1);
        EXPECT_EQ(Physics::OverlapBox({{5, top + 1, 7}, Vector3(0.99f)}).size(), 0);

        EXPECT_THAT(collider->ClosestPoint(above), IsAt(5, top, 7));
        EXPECT_NEAR(collider->GetBounds().Max().y, top, 1e-3);
        // The object has to be gone at once, because the next case stands on the same spot and
        // expects a single hit.
        DestroyNow(object);
    }
}

TEST_F(Queries, HeightFieldSlopesBetweenItsSamples) {
    Spawn(R"({"position": [10, 1, 0], "components": {"HeightFieldCollider":
             {"field": {"type": "HeightField", "size": [4, 2], "heights": [[0, 2, 0], [0, 2, 0]]}}}})");
    const auto hit = Physics::Raycast({11, 10, 0.5f}, Math::DOWN);
    ASSERT_TRUE(hit);
    // The three columns are 2 m apart over a width of 4. At x = 11 the ray is halfway from height
    // 0 to 2, and the object's own height of 1 brings the surface to 2.
    EXPECT_THAT(hit->point, IsAt(11, 2, 0.5f));
    EXPECT_THAT(hit->normal, IsAt(-0.7071f, 0.7071f, 0));
    // The field starts at the object's position and ends at x = 14, so this ray passes just
    // outside it.
    EXPECT_FALSE(Physics::Raycast({14.1f, 10, 0.5f}, Math::DOWN));
}

TEST_F(Queries, GapsAgreeWithSamplingTheCapsule) {
    std::mt19937 random(7);
    const auto point = [&] {
        std::uniform_real_distribution<float> coordinate(-3, 3);
        return Vector3{coordinate(random), coordinate(random), coordinate(random)};
    };
    for (int round = 0; round < 300; ++round) {
        // With a radius of 0 the capsule is a bare line, which can be sampled point by point.
        const Capsule line{point(), point(), 0};
        for (const Convex& piece :
             {Convex(Capsule{point(), point(), 0.3f}), Convex(Triangle{point(), point(), point()}),
              Convex(OrientedBox{point(), glm::abs(point()) / 2.0f, Math::Euler(point() * 60.0f)})}) {
            float sampled = Math::INFINITE;
            for (int sample = 0; sample <= 500; ++sample) {
                const Vector3 onLine = Math::Lerp(line.start, line.end, sample / 500.0f);
                sampled = std::min(sampled, Math::Distance(onLine, ConvexTests::ClosestPoint(onLine, piece)));
            }
            // The line is at most 10.4 long, so samples are at most 0.021 apart and the nearest is
            // within 0.0104 of the true closest point. That is why 0.011 is enough. Sampling
            // cannot go below 0, so the measured value is clamped as well.
            ASSERT_NEAR(std::max(ConvexTests::Measure(line, piece).distance, 0.0f), sampled, 0.011f)
                << "round " << round << ", kind " << piece.index();
        }
    }
}

TEST_F(Queries, ShortBufferKeepsTheNearestInOrder) {
    for (const float z : {8, 2, 10, 6, 4})
        Place<BoxCollider>({0, 0, z});
    std::array<RaycastHit, 3> hits;
    // Boxes arrive out of order and their near faces are 0.5 before their centres. The two
    // furthest, at 8 and 10, are the ones dropped.
    ASSERT_EQ(Physics::RaycastAll({}, Math::FORWARD, hits), 3);
    EXPECT_EQ((std::array{hits[0].distance, hits[1].distance, hits[2].distance}), (std::array{1.5f, 3.5f, 5.5f}));

    std::array<Ref<Collider>, 3> colliders;
    // The count is what was written to the buffer, not the five that overlap.
    EXPECT_EQ(Physics::OverlapSphere({}, 50, colliders), 3);
}

TEST_F(Queries, FindEveryColliderHoweverTheyArriveMoveAndLeave) {
    std::vector<BoxCollider*> square;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z)
            square.push_back(Place<BoxCollider>({x * 2.0f, 0, z * 2.0f}));
    }
    EXPECT_EQ(Physics::OverlapSphere({19, 0, 19}, 40).size(), 400);

    // A row that arrives between two queries, each box further from the last, leaves the tree at its most lopsided.
    std::vector<BoxCollider*> row;
    for (int index = 0; index < 120; ++index)
        row.push_back(
            Place<BoxCollider>({1000 + 2.0f * index + 10 * std::pow(1.06f, static_cast<float>(index)), 0, 0}));
    // There is more room than the 120 boxes need, so the counts below are not cut off by the
    // buffer.
    std::vector<RaycastHit> hits(200);
    EXPECT_EQ(Physics::RaycastAll({1000, 0, 0}, Math::RIGHT, hits), 120);
    // Each box must be found on its own by a tiny sphere at its centre, which a wrong branch of
    // the tree would prevent. The const_cast only serves to build the expected list.
    EXPECT_TRUE(std::ranges::all_of(row, [](const BoxCollider* box) {
        return Physics::OverlapSphere(box->Owner().Position(), 0.1f) ==
               std::vector<Collider*>{const_cast<BoxCollider*>(box)};
    }));

    // Small steps, jumps across the map, and departures.
    for (BoxCollider* box : square)
        box->Owner().SetPosition(box->Owner().Position() + Vector3(0.3f, 0, 0));
    // The first ten boxes leave the row for x = -500, and every second one of the remaining 110 is
    // disabled, which leaves 55.
    for (int index = 0; index < 10; ++index)
        row[index]->Owner().SetPosition({-500, 0, index * 2.0f});
    for (int index = 10; index < 120; index += 2)
        row[index]->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({19.3f, 0, 19}, 40).size(), 400);
    EXPECT_EQ(Physics::OverlapSphere({0.3f, 0, 0}, 0.6f).size(), 1);
    // The sphere reaches x = -0.25. The moved box now starts at -0.2, but its old place began at
    // -0.5, so stale bounds would give a hit.
    EXPECT_EQ(Physics::OverlapSphere({-0.5f, 0, 0}, 0.25f).size(), 0);
    EXPECT_EQ(Physics::OverlapSphere({-500, 0, 9}, 10).size(), 10);
    EXPECT_EQ(Physics::RaycastAll({1000, 0, 0}, Math::RIGHT, hits), 55);
    // Boxes 0 to 9 have moved and 10 is disabled, so 11 is the nearest left.
    EXPECT_EQ(Physics::Raycast({1000, 0, 0}, Math::RIGHT).value().collider.Get(), row[11]);
}

TEST_F(Queries, FiltersByLayerAndTrigger) {
    Place<BoxCollider>({0, 0, 2}, Layers::IGNORE_RAYCAST);
    Place<BoxCollider>({0, 0, 4})->SetTrigger(true);
    Place<BoxCollider>({0, 0, 6});
    Place<BoxCollider>({0, 0, 8}, 31);
    // Distances are 0.5 less than the box centres, so each one names the box that was hit. The
    // default filter skips the IGNORE_RAYCAST layer but does hit triggers. A bare LayerMask
    // converts to a filter.
    const std::pair<QueryFilter, float> cases[] = {
        {{}, 3.5f},
        {LayerMask::All(), 1.5f},
        {{LayerMask::Of(0), TriggerMode::Include}, 3.5f},
        {{LayerMask::Of(0), TriggerMode::Ignore}, 5.5f},
        {LayerMask::Of(31), 7.5f},
    };
    for (const auto& [filter, distance] : cases)
        EXPECT_EQ(Physics::Raycast({}, Math::FORWARD, 100, filter).value().distance, distance);
}

TEST_F(Queries, StartingInsideMissesForARayAndHitsForAShape) {
    Place<BoxCollider>({});
    Place<SphereCollider>({});
    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(Physics::RaycastAll({}, Math::FORWARD, hits), 0);
    // A direction of zero with a length of zero finds nothing either.
    EXPECT_EQ(Physics::RaycastAll({}, {}, hits, 0), 0);
    ASSERT_EQ(Physics::SphereCastAll({}, 0.1f, Math::FORWARD, hits), 2);
    // A shape that already overlaps reports a hit at distance 0, the opposite of a ray that starts
    // inside.
    EXPECT_EQ(hits[1].distance, 0);
}

TEST_F(Queries, WithoutAutoSyncMovesShowOnlyAfterASync) {
    SceneObject* parent = World::Create();
    Place<BoxCollider>({})->Owner().SetParent(parent);
    Physics::SetAutoSyncTransforms(false);
    // This sync records the starting place, so the checks below see only the effect of the later
    // move.
    Physics::SyncTransforms();

    // The parent moves, not the collider's own object, so the change has to reach down the
    // hierarchy.
    parent->SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1).size(), 0);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1).size(), 1);
    EXPECT_EQ(Physics::OverlapSphere({}, 1).size(), 0);
}

TEST_F(Queries, NumbersThatAreNotFiniteFindAndPlaceNothing) {
    BoxCollider* box = Place<BoxCollider>({0, 0, 2});
    EXPECT_FALSE(Physics::Raycast({NOT_A_NUMBER, 0, 0}, Math::FORWARD));
    EXPECT_FALSE(Physics::Raycast({}, {0, 0, Math::INFINITE}));
    EXPECT_FALSE(Physics::Raycast({}, Math::FORWARD, NOT_A_NUMBER));
    EXPECT_TRUE(Physics::OverlapSphere({}, NOT_A_NUMBER).empty());

    box->SetSize(Vector3(NOT_A_NUMBER));
    // Stepping with such a collider must work too, not just querying.
    Step();
    EXPECT_TRUE(Physics::OverlapSphere({}, 1000).empty());
    // A size of zero set from code leaves a collider that can be found, while a zero size in a
    // file is a load error.
    box->SetSize({});
    EXPECT_EQ(Physics::OverlapSphere({}, 1000).size(), 1);
}

TEST_F(Queries, DegenerateColliderIsALoadErrorThatNamesTheFile) {
    const char* const cases[] = {
        R"("BoxCollider": {"size": [1, 0, 1]})",
        R"("SphereCollider": {"radius": -1})",
        R"("CircleCollider2D": {"radius": 1e30})",
        R"("RigidBody": {"mass": 0})",
        R"("HeightFieldCollider": {"field": {"type": "HeightField", "heights": [[0, 0], [0]]}})",
    };
    int number = 0;
    for (const char* component : cases) {
        SCOPED_TRACE(component);
        // Each case gets a file name of its own, rock1 to rock5, so a message that contains the
        // name belongs to this load.
        const std::string name = fmt::format("rock{}", ++number);
        AddFiles({{name + ".json", fmt::format(R"({{"components": {{{}}}}})", component)}});
        EXPECT_THAT([&] { Assets::Load<SceneObject>(name); },
                    testing::ThrowsMessage<LoadError>(testing::HasSubstr(name)));
    }
}

TEST_F(Queries, PlaneIgnoresDepthAndThe3DWorld) {
    Place<BoxCollider>({2, 0, 0});
    BoxCollider2D* diamond = Place<BoxCollider2D>({5, 0, 30});
    diamond->Owner().SetEulerAngles({0, 0, 45});
    Place<CircleCollider2D>({0, 5, -30});
    Place<CapsuleCollider2D>({0, -5, 0})->SetSize({1, 4});
    RaycastHit hit;

    // The square is turned by 45 degrees, so its corner lies 0.7071 before its centre. Its depth
    // of 30 does not matter, and the 3D box at x = 2 is not seen.
    EXPECT_THAT(Physics2D::Raycast({}, {1, 0}).value().point, IsAt(5 - 0.7071f, 0, 0));
    EXPECT_THAT(Physics2D::Raycast({}, {0, 1}).value().normal, IsAt(0, -1, 0));
    EXPECT_NEAR(Physics2D::Raycast({}, {0, -1}).value().distance, 3, 1e-3);
    // The circle's edge is at y = 4.5, and the cast radius of 1 brings the distance to 3.5.
    ASSERT_EQ(Physics2D::CircleCastAll({}, 1, {0, 1}, {&hit, 1}), 1);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3);
    // Here sizes are full sizes. A turn of 90 degrees puts the side of 2 along x, so the box leads
    // by 1.
    ASSERT_EQ(Physics2D::BoxCastAll({}, {4, 2}, 90, {1, 0}, {&hit, 1}), 1);
    EXPECT_NEAR(hit.distance, 4 - 0.7071f, 5e-3);
    // The capsule begins at 3 and the diamond at 4.29, but the circle only at 4.5.
    EXPECT_EQ(Physics2D::OverlapCircle({}, 4.4f).size(), 2);
    // The box lies within the diamond's bounding square but outside its slanted edge: its nearest
    // corner is offset by 0.45 + 0.45, more than 0.7071. The next box has 0.25 + 0.25 and
    // overlaps.
    EXPECT_EQ(Physics2D::OverlapBox({5.6f, 0.6f}, {0.3f, 0.3f}, 0).size(), 0);
    EXPECT_EQ(Physics2D::OverlapBox({5.4f, 0.4f}, {0.3f, 0.3f}, 0).size(), 1);

    // A line of no length works as a point test, and it does hit the collider it lies in.
    ASSERT_EQ(Physics2D::LinecastAll({5.1f, 0}, {5.1f, 0}, {&hit, 1}), 1);
    EXPECT_EQ(hit.collider.Get(), diamond);
    EXPECT_EQ(Physics2D::LinecastAll({3, 0}, {3, 0}, {&hit, 1}), 0);
}

TEST_F(Queries, TileMapIsSolidOnlyInItsSolidCells) {
    Spawn(R"({"position": [10, 0, 0], "components": {"TileMapCollider2D": {}, "TileMap":
             {"cellSize": 2, "tiles": {"#": {"solid": true}, ".": {}}, "rows": ["###", "..#", "#.#"]}}})");
    std::string found;
    for (const float y : {5, 3, 1}) {
        // Cells are 2 wide, so a radius of 0.9 around a cell's centre cannot touch its neighbours.
        for (const float x : {11, 13, 15})
            found += Physics2D::OverlapCircle({x, y}, 0.9f).empty() ? '.' : '#';
    }
    // The first row in the data is the highest, so reading y from 5 down to 1 gives the rows in
    // their written order.
    EXPECT_EQ(found, "###..##.#");
    // At y = 3 the ray crosses two cells that are not solid and stops at the third, which begins
    // at 10 + 2 * 2 = 14.
    EXPECT_THAT(Physics2D::Raycast({0, 3}, {1, 0}).value().point, IsAt(14, 3, 0));
}

} // namespace
} // namespace Orvane::Testing
