/*
 * Checks which networked objects a player is subscribed to when a grid decides by distance. The
 * fixture starts a host, waits for its player and gives it an observer at the origin. Each test
 * then places further objects, lets the grid update, directly or by letting time pass, and reads
 * the player's subscriptions. Every object is visible from 10 away unless a test changes its
 * range.
 */
#include "core/grid/GridManager.h"

#include "core/CoreTest.h"
#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// An offline host whose player owns one object, at the origin.
class GridInterest : public CoreTest {
protected:
    void SetUp() override {
        AddFiles({{"thing.json", R"({"components": {"NetIdentity": {"visibleRange": 10}}})"}});
        grid = World::Create()->AddComponent<GridManager>();
        host = grid->AddComponent<Engine::NetGameManager>();
        host->StartHost(true);
        // The connection id and the player appear only after some steps; Player() dereferences the
        // id, so the check for it has to come first.
        ASSERT_TRUE(StepUntil([&] { return host->Client().Id() && Player() && Player()->IsReady(); }));
        observer = Place({}, *host->Client().Id());
    }

    const Engine::NetPlayer* Player() { return host->Players().Find(*host->Client().Id()); }

    /// It is spawned out of sight, so that only the grid can bring it into view.
    Engine::NetIdentity* Place(Vector3 position, Engine::ConnectionId owner = Engine::SERVER_CONNECTION_ID) {
        Engine::NetIdentity* identity = host->Objects().Take(*Assets::Load<Engine::NetIdentity>("thing"), {0, 0, 500});
        // An object owned by a player already stands at its place when Spawn runs. One owned by
        // the server is still at the far spot then and moves there only afterwards.
        if (owner != Engine::SERVER_CONNECTION_ID)
            identity->Owner().SetPosition(position);
        host->Objects().Spawn(*identity, owner);
        identity->Owner().SetPosition(position);
        return identity;
    }

    // Reads what the last update stored, so a test that moves or changes something must update the
    // grid before asking again.
    bool Sees(const Engine::NetIdentity* target) { return Contains(Player()->subscriptions, target->ObjectId()); }

    GridManager* grid = nullptr;
    Engine::NetGameManager* host = nullptr;
    Engine::NetIdentity* observer = nullptr;
};

TEST_F(GridInterest, TheTargetsRangeDecidesWithinThePlane) {
    // The observer's own range of 1 must not matter: a target 10 away is seen through the target's
    // range.
    observer->visibleRange = 1;
    // Exactly 10 away in the XZ plane, which still counts as seen; the height of 300 is ignored
    // there.
    const auto* onTheCircle = Place({-10, 300, 0});
    const auto* outside = Place({0, 0, 10.01f});
    auto* hidden = Place({1, 0, 1});
    hidden->SetHidden(true);
    grid->UpdateSubscriptions();
    EXPECT_TRUE(Sees(onTheCircle));
    EXPECT_FALSE(Sees(outside));
    EXPECT_FALSE(Sees(hidden));

    // In the XY plane the roles swap: the height of 300 now counts, while the 10.01 along Z no
    // longer does.
    grid->axisMode = GridManager::EAxisMode::XY;
    grid->UpdateSubscriptions();
    EXPECT_FALSE(Sees(onTheCircle));
    EXPECT_TRUE(Sees(outside));
}

TEST_F(GridInterest, ObjectsOnOnePointSeeEachOtherOnceTheIntervalIsOver) {
    const auto* twin = Place({});
    // Five steps are shorter than the update interval, so the grid has not looked at the new
    // object yet.
    Step(5);
    EXPECT_FALSE(Sees(twin));
    StepSeconds(1);
    EXPECT_TRUE(Sees(twin));
}

TEST_F(GridInterest, ObjectsAlongOneLineSeeEachOther) {
    // With every Z at 0 the area that holds the objects has no depth, which must still give a
    // usable grid.
    const auto* ahead = Place({6, 0, 0});
    const auto* behind = Place({-9, 0, 0});
    const auto* tooFar = Place({10.5f, 0, 0});
    grid->UpdateSubscriptions();
    EXPECT_TRUE(Sees(observer) && Sees(ahead) && Sees(behind));
    EXPECT_FALSE(Sees(tooFar));
}

TEST_F(GridInterest, TargetsAreFoundWhateverGapsLieBetweenTheirIds) {
    for (int index = 0; index < 40; ++index)
        Place({0, 0, 400})->NetworkDestroy();
    const auto* near = Place({2, 0, 2});
    const auto* far = Place({0, 0, 30});
    grid->UpdateSubscriptions();
    EXPECT_TRUE(Sees(observer) && Sees(near));
    EXPECT_FALSE(Sees(far));
}

TEST_F(GridInterest, WildPositionsAndRangesHarmNobodyElse) {
    const auto* near = Place({5, 0, 0});
    // Such values do not fit into an integer cell index, and a careless conversion could spoil the
    // lookup for `near` as well.
    const auto* remote = Place({-1e30f, 0, 1e30f});
    const auto* nowhere = Place({Math::INFINITE, 0, NAN});
    auto* beacon = Place({9e6f, 0, 9e6f});
    // An infinite range reaches the observer from millions of units away, so the search cannot
    // stop at the neighbouring cells.
    beacon->visibleRange = Math::INFINITE;
    grid->UpdateSubscriptions();
    EXPECT_TRUE(Sees(near));
    EXPECT_TRUE(Sees(beacon));
    EXPECT_FALSE(Sees(remote));
    EXPECT_FALSE(Sees(nowhere));
}

TEST_F(GridInterest, NeitherTheCellSizeNorAWideWorldChangesWhatIsSeen) {
    const auto* near = Place({3, 0, -4});
    const auto* onTheCircle = Place({0, 0, 10});
    // Each axis is below 10, but the distance is about 10.18: sight is a circle, not a square.
    const auto* outside = Place({7.2f, 0, 7.2f});
    // A crowd far away stretches the world well beyond what one array of cells could cover.
    std::vector<const Engine::NetIdentity*> crowd;
    for (int index = 0; index < 30; ++index)
        crowd.push_back(
            Place({5e5f + static_cast<float>(index % 6) * 4, 0, -4e5f + static_cast<float>(index / 6) * 4}));
    // Cells far smaller and far larger than the range of 10 must give the same answers, and so
    // must sizes that cannot form a cell, such as 0, a negative one or NAN.
    for (const float size : {100.0f, 7.0f, 1.0f, 0.3f, 1e9f, 0.0f, -5.0f, NAN}) {
        grid->cellSize = size;
        grid->UpdateSubscriptions();
        EXPECT_TRUE(Sees(observer) && Sees(near) && Sees(onTheCircle)) << size;
        EXPECT_FALSE(Sees(outside)) << size;
        EXPECT_FALSE(std::ranges::any_of(crowd, [&](const Engine::NetIdentity* other) { return Sees(other); })) << size;
    }
}

} // namespace
} // namespace Orvane
