/*
 * Plays through world features that act on characters or show the state of the world: vehicles,
 * portals, safe and buff areas, the clock with its sun, and the minimap. The fixture only
 * registers definitions, and each test starts the world itself, so that it can first add files for
 * its own map or scene. Most effects are reached by moving or activating, then stepping until the
 * result can be seen. Positions are chosen so that the outcome tells which rule was at work.
 */
#include "engine/graphics/SpriteView.h"
#include "gamedata/skills/BaseSkill.h"
#include "support/PhysicsTest.h"
#include "world/WorldTest.h"
#include "world/features/AreaBuffEntity.h"
#include "world/features/DayNightTimeUpdater.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"

namespace Orvane {
namespace {

using Testing::IsAt;

class Features : public WorldTest {
protected:
    Features() {
        // Seat 0 lets its rider off at Step, 4 metres ahead of the cart. The portal leads to x 30,
        // or to x -30 for the red faction, so the place of arrival shows which rule was used.
        AddFiles({
            {"entities/cart.json", R"({"children": [{"name": "Step", "position": [0, 0, 4]}], "components": {
                "NetIdentity": {}, "CharacterControllerEntityMovement": {},
                "VehicleEntity": {"canBeAttacked": true, "hp": 30, "moveSpeedType": "BasedOnDriverMoveSpeed", "seats": [
                    {"passengingTransform": "@.", "exitTransform": "@Step"}, {"passengingTransform": "@."}]}}})"},
            {"factions/red.json", R"({"type": "Faction"})"},
            {"entities/portal.json", R"({"children": [{"name": "Glow"}], "components": {
                "NetIdentity": {}, "BoxCollider": {"isTrigger": true},
                "WarpPortalEntity": {"warpSignals": ["@Glow"], "warpToMapInfo": "maps/field", "warpToPosition": [30, 0, 0],
                    "warpPointsByCondition": [
                        {"forFaction": "factions/red", "warpToMapInfo": "maps/field", "warpToPosition": [-30, 0, 0]}]}}})"},
        });
    }
};

TEST_F(Features, AVehicleSeatsWhoeverIsNearAndGoesAtItsDriversPace) {
    Start();
    auto* cart = Put<VehicleEntity>("entities/cart", {20, 0, 0});
    cart->OnActivate();
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    // With no driver there is no pace to borrow.
    EXPECT_EQ(cart->GetMoveSpeed(), 0);

    Move(*player, {18, 0, 0});
    // Seats are numbered from 0, so 2 is one past the last and must seat nobody.
    player->CallServerEnterVehicleToSeat(cart->ObjectId(), 2);
    EXPECT_FALSE(cart->HasDriver());
    cart->OnActivate();
    // The player already drives, so this request must neither move them nor seat them twice: seat
    // 1 stays free.
    player->CallServerEnterVehicleToSeat(cart->ObjectId(), 1);
    EXPECT_THAT(cart->GetAllPassengers(), testing::ElementsAre(player.Get()));
    EXPECT_EQ(cart->GetAvailableSeat(), 1);
    EXPECT_EQ(cart->GetMoveSpeed(), 7.5f);

    // The player's own movement input drives the cart. Fifty frames make one second here, and at
    // 7.5 metres a second that gives the distance below.
    for (int frame = 0; frame < 50; ++frame) {
        player->KeyMovement(Math::FORWARD, MovementState::Forward);
        Step();
    }
    EXPECT_THAT(player->Owner().Position(), IsAt(20, 0, 7.5f, 0.5f));
}

TEST_F(Features, AWreckedVehicleOfTheSceneThrowsItsRidersOffAndComesBack) {
    // Placing the cart in the scene itself is what makes it return after being wrecked. The added
    // box is ground with its top at height 0.
    AddFiles(
        {{"scenes/field.json", R"({"type": "Scene", "children": [{"template": "entities/cart", "position": [2, 0, 0]},
        {"components": {"BoxCollider": {"center": [0, -0.5, 0], "size": [40, 1, 40]}}}]})"}});
    Start();
    VehicleEntity& cart = *Spawned<VehicleEntity>().at(0);
    cart.OnActivate();
    Step();
    cart.ApplyDamage({.damageAmounts = {{game->DefaultDamageElement(), {500, 500}}}});
    Step(2);
    EXPECT_EQ(player->PassengingVehicleEntity(), nullptr);
    // The cart at (2, 0, 0) plus the exit 4 metres ahead of it.
    EXPECT_THAT(player->Owner().Position(), IsAt(2, 0, 4, 0.1f));
    // A wreck offers no seat at all, which is an empty result and not seat 0.
    EXPECT_FALSE(cart.GetAvailableSeat());

    // Covers both the removal of the wreck and the wait for its return.
    StepSeconds(7.1);
    EXPECT_EQ(std::pair(cart.IsSpawned(), cart.CurrentHp()), std::pair(true, 30));
    // Driving must not leave the new cart under the control of its former driver.
    EXPECT_TRUE(cart.IsOwnedByServer());
    EXPECT_EQ(cart.GetAvailableSeat(), 0);
}

TEST_F(Features, ASeatIsFreedWhenItsPassengerDisconnects) {
    Start();
    auto* cart = Put<VehicleEntity>("entities/cart", {2, 0, 0});
    Testing::Guest& passenger = AddGuest("Bob");
    Testing::Guest& driver = AddGuest("Cy");
    ASSERT_TRUE(cart->Board(*passenger.entity, 1));
    // Without a number the first free seat is taken, which is the driver's.
    ASSERT_TRUE(cart->Board(*driver.entity));
    passenger.client.Stop();
    ASSERT_TRUE(StepUntil([&] { return cart->IsSeatAvailable(1); }));

    // It was spawned, as a mount is, so it does not outstay its driver.
    cart->Board(*player);
    driver.client.Stop();
    ASSERT_TRUE(StepUntil([] { return Spawned<VehicleEntity>().empty(); }));
    EXPECT_EQ(player->PassengingVehicleEntity(), nullptr);
}

TEST_F(Features, APortalSignalsAndThenSendsEachFactionItsOwnWay) {
    Start();
    auto* portal = Put<WarpPortalEntity>("entities/portal", {10, 0, 0});
    const SceneObject& glow = *portal->Owner().FindChild("Glow");
    portal->OnActivate();
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    EXPECT_FALSE(glow.IsActive());

    Move(*player, {10, 0, 0});
    EXPECT_TRUE(glow.IsActive());
    portal->OnActivate();
    Step(3);
    EXPECT_THAT(player->Owner().Position(), IsAt(30, 0, 0, 0.1f));
    EXPECT_FALSE(glow.IsActive());

    // From here entering is enough, and no activation follows.
    portal->warpImmediatelyWhenEnter = true;
    player->SetFactionId(DataIdOf("factions/red"));
    Move(*player, {10, 0, 0});
    Step(3);
    EXPECT_THAT(player->Owner().Position(), IsAt(-30, 0, 0, 0.1f));
}

TEST_F(Features, ASafeAreaProtectsWhileAnyPartIsInside) {
    Start();
    // The box of 4 metres reaches from x 8 to 12, so the origin lies well outside.
    Spawn(R"({"position": [10, 0, 0], "components": {"BoxCollider": {"isTrigger": true, "size": 4}, "SafeArea": {}}})");
    Move(*player, {10, 0, 0});
    EXPECT_TRUE(player->IsImmune());
    Move(*player, {});
    EXPECT_FALSE(player->IsImmune());
}

TEST_F(Features, ABuffAreaAppliesOnceAnIntervalToAlliesUntilItsTimeIsUp) {
    // The map allows fighting between players, so that Bob does not count as an ally.
    AddFiles({{"skills/ward.json", R"({"type": "Skill", "skillBuffType": "BuffToUser", "buff": {"duration": 0.5}})"},
              {"maps/field.json", R"({"type": "MapInfo", "id": "field", "scene": "field", "pvpMode": "Pvp"})"},
              {"ward.json", R"({"components": {"NetIdentity": {}, "SphereCollider": {"isTrigger": true, "radius": 3},
                                               "AreaBuffEntity": {}}})"}});
    Start();
    BasePlayerCharacterEntity& stranger = *AddGuest("Bob").entity;
    int applications = 0;
    player->onApplyBuff.Add([&] { ++applications; });
    stranger.onApplyBuff.Add([] { ADD_FAILURE() << "A stranger is no ally"; });

    const Ref area = manager->Objects().Take(*Assets::Load<AreaBuffEntity>("ward"), {});
    // Set up between taking and spawning, so the area knows its owner, skill and times before it
    // goes live.
    area->Setup(player->GetInfo(), Assets::Load<BaseSkill>("skills/ward"), 1, false, 3.5f, 1);
    manager->Objects().Spawn(*area);
    StepSeconds(6);
    // It lasts 3.5 seconds at an interval of 1, so the buff comes at 1, 2 and 3 seconds, and a
    // fourth would be too late.
    EXPECT_EQ(applications, 3);
    EXPECT_FALSE(area);
}

TEST_F(Features, TheSunFollowsAClockThatCountsFromLocalMidnight) {
    Start();
    constexpr int64_t SOME_DAY = 1'000'000'000;
    const Time::Calendar then = Time::ToLocal(SOME_DAY);
    // Going back to local midnight before adding 675 seconds makes the result independent of the
    // time zone the test runs in.
    Time::SetUnixMilliseconds((SOME_DAY - then.hour * 3600 - then.minute * 60 - then.second + 675) * 1000);
    BaseDayNightTimeUpdater& clock = *game->DayNightTimeUpdater();
    clock.InitTimeOfDay(*manager);
    EXPECT_FLOAT_EQ(clock.TimeOfDay(), 6);

    const SceneObject* sun =
        Spawn(R"({"components": {"Light": {}, "SampleDayNightTimeApplyer": {"directionalLight": "@."}}})");
    Step();
    // At 6 o'clock the sun lies level with the horizon.
    EXPECT_THAT(sun->EulerAngles(), IsAt(0, 170, 0, 0.1f));

    clock.SetTimeOfDay(23.99f);
    StepSeconds(1);
    // One second moves the clock by about 0.027 hours, a full day in 900 seconds, so 23.99 passes
    // 24 and wraps to 0.017.
    EXPECT_NEAR(clock.TimeOfDay(), 0.017f, 1e-3f);
}

TEST_F(Features, TheMinimapPictureSpansTheMapBelowTheWorld) {
    AddFiles({{"chart.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="512"/>)"},
              {"maps/field.json", R"({"type": "MapInfo", "id": "field", "scene": "field", "minimapPosition": [1, 0, 2],
                                      "minimapBoundsWidth": 200, "minimapBoundsLength": 100})"}});
    Start();
    // The map names no picture, so the renderer falls back on the one given here.
    Spawn(R"({"components": {"MinimapRenderer": {"noMinimapSprite": "chart.svg", "layer": 12}}})");
    Step(2);
    // The picture is a root object of its own and not a child of the renderer, so it is looked up
    // by name.
    const auto isPicture = [](const SceneObject* root) { return root->Name() == "__MinimapRenderer"; };
    const std::vector<SceneObject*> roots = World::Roots();
    const auto picture = std::ranges::find_if(roots, isPicture);
    ASSERT_NE(picture, roots.end());
    EXPECT_THAT((*picture)->Position(), IsAt(1, -100, 2));
    // At 100 pixels to a unit the chart is 10.24 by 5.12 units. Spanning 200 by 100 takes 200 /
    // 10.24 = 19.53125, and the same for the other side.
    EXPECT_THAT((*picture)->LocalScale(), IsAt(19.53125f, 19.53125f, 0));
    EXPECT_EQ((*picture)->Layer(), 12);
}

} // namespace
} // namespace Orvane
