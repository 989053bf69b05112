/*
 * Plays whole scenes with simulated mouse, keyboard, pad and touch input and judges the
 * controllers by what comes of it: where the character stands, what is selected, what has died,
 * been picked up or been built. Data files are added before play starts, since the scene and its
 * prefabs are loaded from them. Input takes effect as the test steps the game, so most tests feed
 * something, step for a while or until a condition holds, and then look. Most run the adventure
 * controller through Play; the last two bring controllers of their own.
 */
#include "control/AutoUsePotion.h"
#include "control/CharacterTargetIndicator.h"
#include "control/ControlTest.h"
#include "control/NearbyEntityDetector.h"
#include "control/click/PlayerCharacterController.h"
#include "engine/scene/Application.h"
#include "gamedata/skills/BaseAreaSkill.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane::Testing {
namespace {

class ClickController : public ControlTest {
protected:
    // The sword reaches only 1.5, so a dummy placed several metres away can be hit only after the
    // character has walked up to it.
    ClickController() {
        AddFiles({{"weapon-types/sword.json", R"({"type": "WeaponType", "id": "sword",
            "damageInfo": {"hitDistance": 1.5, "hitFov": 120}})"}});
    }

    void Play() { PlayWith("controllers/adventure"); }
    // The cast is unchecked, so this may be called only while the controller in play is a
    // PlayerCharacterController, as it is after Play. Tests with another controller go through
    // Controller() instead.
    static PlayerCharacterController& Adventure() { return static_cast<PlayerCharacterController&>(Controller()); }

    // Call this before Play. Both skills have a base damage of 50, twice the 25 hit points of a
    // dummy. They differ in reach: blast can be cast up to 6 away and covers a radius of 2, while
    // smite needs its target within 1.5.
    void AddSkills() {
        AddFiles({
            {"skills/blast.json", R"({"type": "SimpleAreaAttackSkill", "id": "blast", "castDistance": 6,
                "areaDuration": 1, "applyDuration": 0.2, "targetObjectPrefab": "controllers/target",
                "areaDamageEntity": "entities/blast", "damageAmount": {"amount": {"baseAmount": 50}}})"},
            {"entities/blast.json",
             R"({"components": {"SphereCollider": {"radius": 2, "isTrigger": true}, "AreaDamageEntity": {}}})"},
            {"skills/smite.json", R"({"type": "Skill", "id": "smite", "skillAttackType": "Normal",
                "damageInfo": {"hitDistance": 1.5, "hitFov": 120},
                "damageAmount": {"amount": {"baseAmount": 50}}})"},
        });
    }

    void Learn(std::string_view skill) {
        player->Skills().Add(CharacterSkill::Create(DataIdOf(skill), 1));
        Step(2);
    }

    /// Steers toward +Z until the dummy is in the lock's reach, then holds the attack until it is dead.
    void ExpectToWalkUpAndKill(const std::function<void(bool)>& steer, const std::function<void(bool)>& attack) {
        Equip("sword");
        // Steering ends once z passes 8, with the dummy still about 8 away and far outside the
        // sword's 1.5. The attack input alone has to bring the character the rest of the way.
        const auto dummy = SpawnDummy({1, 0, 16});
        steer(true);
        ASSERT_TRUE(StepUntil([&] { return Position().z > 8; }));
        steer(false);
        attack(true);
        EXPECT_TRUE(StepUntil([&] { return dummy->IsDead(); }));
        attack(false);
    }

    // Pad buttons are key codes too, so this serves the keyboard and the pad's trigger alike.
    static std::function<void(bool)> Key(KeyCode key) {
        return [key](bool isDown) { isDown ? Hold(key) : Release(key); };
    }
};

TEST_F(ClickController, ClickWalksRoundAnObstacleToTheMarker) {
    Play();
    // The box spans x from -2 to 4 at z 3, and the straight line from the origin to the click
    // crosses z 3 at about x 1.1. Walking straight would run into it.
    PlaceBox({1, 0.5f, 3}, {6, 1, 1});
    Step();
    Click(OnScreen({3, 0, 8}));
    Step();
    EXPECT_TRUE(Adventure().CacheTargetObject()->IsActive());
    EXPECT_THAT(Adventure().CacheTargetObject()->Position(), IsAt(3, 0, 8, 0.05f));
    StepSeconds(4);
    EXPECT_THAT(Position(), IsAt(3, 0, 8, 0.15f));
    EXPECT_FALSE(Adventure().CacheTargetObject()->IsActive());
}

TEST_F(ClickController, DragsAndHoldsAreNoClicksButRightDragAndWheelWorkTheCamera) {
    Play();
    Drag(OnScreen({2, 0, 3}), OnScreen({-2, 0, 3}));
    // A press held this long is no click either, even though the pointer stays in place.
    Hold(KeyCode::MouseLeft);
    StepSeconds(1.2);
    Release(KeyCode::MouseLeft);
    Step(20);
    EXPECT_THAT(Position(), IsAt(0, 0, 0, 0.02f));
    EXPECT_EQ(View().EulerAngles().y, 0);

    TurnWheel({700, 300}, 2);
    // How far the pointer went in the frame of the press, before the button went down, is no drag.
    Engine::Input::Feed(Engine::MouseMoveEvent{{300, 300}, {-400, 0}});
    Hold(KeyCode::MouseRight);
    EXPECT_EQ(View().EulerAngles().y, 0);
    Engine::Input::Feed(Engine::MouseMoveEvent{{420, 300}, {120, 0}});
    Step(2);
    // 120 pixels turn the view by 19.2 degrees, 0.16 a pixel. Had the 400 pixels from before the
    // press counted, they would have turned it 64 degrees the other way.
    EXPECT_NEAR(View().EulerAngles().y, 19.2f, 0.01f);
    EXPECT_NEAR(Math::Distance(View().Position(), Position()), 6, 0.01f);
}

TEST_F(ClickController, SecondClickOnAMonsterApproachesAndKillsIt) {
    Play();
    // With this off, the first click only selects the monster and the character stays put; it
    // takes the second to send it off to attack.
    Adventure().pointClickSetTargetImmediately = false;
    Equip("sword");
    const auto dummy = SpawnDummy({3, 0, 6});
    Click(OnScreen({3, 1, 6}));
    Step(20);
    EXPECT_EQ(Controller().SelectedGameEntity(), dummy.Get());
    EXPECT_THAT(Position(), IsAt(0, 0, 0, 0.02f));

    Click(OnScreen({3, 1, 6}));
    Step(2);
    const SceneObject* marker = Controller().GetComponent<CharacterTargetIndicator>()->IndicatorObject();
    EXPECT_TRUE(marker->IsActive());
    EXPECT_THAT(marker->Position(), IsAt(3, 0, 6, 0.02f));
    ASSERT_TRUE(StepUntil([&] { return dummy->IsDead(); }));
    Step(2);
    // The death of the target clears the selection, and the marker goes with it.
    EXPECT_EQ(Controller().SelectedEntity(), nullptr);
    EXPECT_FALSE(marker->IsActive());
}

TEST_F(ClickController, KeyboardWalksUpAndKills) {
    Play();
    ExpectToWalkUpAndKill(Key(KeyCode::W), Key(KeyCode::F));
}

TEST_F(ClickController, GamepadWalksUpAndKills) {
    Play();
    const auto tilt = [](bool isTilted) {
        Engine::Input::Feed(Engine::GamepadAxisEvent{Engine::GamepadAxis::LeftY, isTilted ? 0.9f : 0});
    };
    ExpectToWalkUpAndKill(tilt, Key(KeyCode::GamepadRightTrigger));
}

TEST_F(ClickController, OnScreenControlsWalkUpAndKill) {
    Engine::Application::SetMobile(true);
    Play();
    // The joystick fills the 300 pixels at the lower left and the button the 100 at the lower
    // right of a screen 1280 wide, which is why the fingers below land at (150, 100) and (1230,
    // 50).
    Spawn(R"({"components": {"Canvas": {}}, "children": [
        {"components": {"UiRect": {"anchor": "BottomLeft", "size": 300}, "Picture": {}, "MobileMovementJoystick": {}}},
        {"components": {"UiRect": {"anchor": "BottomRight", "size": 100}, "Picture": {}, "MobileInputButton": "Attack"}}]})");
    Step(2);
    using enum Engine::TouchPhase;
    // The finger has to go down inside the joystick before it can drag; moving from y 100 to 250
    // then pushes the stick straight up. Attacking uses a second finger, so the two never mix.
    const auto steer = [](bool isTilted) {
        if (isTilted)
            Finger(0, Began, {150, 100});
        Finger(0, isTilted ? Moved : Ended, {150, 250});
    };
    ExpectToWalkUpAndKill(steer, [](bool isDown) { Finger(1, isDown ? Began : Ended, {1230, 50}); });
}

TEST_F(ClickController, TapOnATouchScreenWalks) {
    Engine::Application::SetMobile(true);
    Play();
    Tap(OnScreen({2, 0, 3}));
    StepSeconds(2);
    EXPECT_THAT(Position(), IsAt(2, 0, 3, 0.15f));
}

TEST_F(ClickController, MovementAndCameraAreSmoothAtAnyFrameRate) {
    Play();
    ExpectSmoothRunAtAnyFrameRate();
}

TEST_F(ClickController, SprintTogglesJumpJumpsAndKeysCancelAClick) {
    Play();
    Click(OnScreen({3, 0, 8}));
    // Steering by key drops the walk to the clicked point. The last check relies on it: after the
    // key is let go the character must not set off for z 8 again.
    Hold(KeyCode::D);
    Press(KeyCode::LeftShift);
    Step(3);
    EXPECT_EQ(player->GetExtraMovementState(), ExtraMovementState::IsSprinting);
    Press(KeyCode::LeftShift);
    Step(3);
    EXPECT_EQ(player->GetExtraMovementState(), ExtraMovementState::None);

    Release(KeyCode::D);
    Press(KeyCode::Space);
    Step(20);
    EXPECT_GT(Position().y, 1);
    StepSeconds(2);
    EXPECT_LT(Position().z, 1);
}

TEST_F(ClickController, TabCyclesThroughEnemiesNearestFirst) {
    Play();
    const auto far = SpawnDummy({0, 0, 7});
    const auto near = SpawnDummy({3, 0, 0});
    // This one is too far off to be found, so the third press of Tab wraps round to the nearest
    // instead of reaching it.
    SpawnDummy({0, 0, 30});
    Step(3);
    for (const BaseGameEntity* expected : {near, far, near}) {
        Press(KeyCode::Tab);
        EXPECT_EQ(Controller().SelectedGameEntity(), expected);
    }
    near->NetworkDestroy();
    Step(3);
    // Losing the selected enemy leaves nothing selected; the far one is not picked in its place.
    EXPECT_EQ(Controller().SelectedGameEntity(), nullptr);
    EXPECT_EQ(Adventure().EnemyEntityDetector()->monsters.size(), 1);
}

TEST_F(ClickController, LootIsPickedUpByClickAndByKey) {
    AddFiles(
        {{"entities/drop.json", R"({"components": {"ItemDropEntity": {}, "SphereCollider": {"isTrigger": true}}})"}});
    Play();
    const auto drop = [&](Vector3 position) {
        ItemDropEntity::DropItem(Assets::Load<ItemDropEntity>("entities/drop"), position, {}, RewardGivenType::None,
                                 CharacterItem::Create(DataIdOf("items/pebble"), 1, 1), {}, 60);
        Step(5);
    };
    const auto carries = [&](int amount) { return CountNonEquipItems(*player, DataIdOf("items/pebble")) == amount; };
    drop({3, 0, 6});
    // The drop is almost 7 away here, too far for the pick-up buttons. The second one lands 0.8
    // from the character and brings them up.
    EXPECT_FALSE(Controller().ShouldShowPickUpButtons());
    Click(OnScreen({3, 0.2f, 6}));
    EXPECT_TRUE(StepUntil([&] { return carries(1); }));

    StepSeconds(1);
    drop(Position() + Math::RIGHT * 0.8f);
    EXPECT_TRUE(Controller().ShouldShowPickUpButtons());
    Press(KeyCode::E);
    EXPECT_TRUE(StepUntil([&] { return carries(2); }));
}

TEST_F(ClickController, AreaSkillIsAimedWithinItsReachAndLandsThere) {
    AddSkills();
    Play();
    Learn("skills/blast");
    auto* skill = Assets::Load<BaseAreaSkill>("skills/blast");
    // The blast will land at (0, 0, 6), which is 1.5 from here and so inside its radius of 2.
    const auto dummy = SpawnDummy({1.5f, 0, 6});

    MoveMouse(OnScreen({-2, 0, 3}));
    EXPECT_THAT(skill->UpdateAimControls({}, 1).position, IsAt(-2, 0, 3, 0.05f));
    MoveMouse(OnScreen({0, 0, 14}));
    // Pointing at z 14 is cut back to the cast distance of 6 in the same direction. The result is
    // kept because the hotkey takes it after the aim controls have finished.
    const AimPosition aim = skill->UpdateAimControls({}, 1);
    EXPECT_THAT(aim.position, IsAt(0, 0, 6, 0.05f));
    EXPECT_TRUE(Controller().AreaSkillAimController()->IsAiming());

    skill->FinishAimControls(false);
    Controller().UseHotkey(HotkeyType::Skill, "blast", aim);
    EXPECT_TRUE(StepUntil([&] { return dummy->IsDead(); }));
    EXPECT_FALSE(Controller().AreaSkillAimController()->IsAiming());
}

TEST_F(ClickController, OnATouchScreenTheAimStickPointsTheSkillAndTheBuilding) {
    AddSkills();
    Engine::Application::SetMobile(true);
    Play();
    Learn("skills/blast");
    auto* skill = Assets::Load<BaseAreaSkill>("skills/blast");
    // The stick scales with the cast distance: pushed fully it aims 6 away, pushed halfway 3.
    EXPECT_THAT(skill->UpdateAimControls({0, 1}, 1).position, IsAt(0, 0, 6, 0.05f));
    EXPECT_THAT(skill->UpdateAimControls({0.5f, 0}, 1).position, IsAt(3, 0, 0, 0.05f));
    skill->FinishAimControls(true);

    Give(*player, "items/crate");
    auto& aim = *Controller().GetComponent<DefaultBuildAimController>();
    // Snapping would round the crate's place to the grid and hide the exact reach that is checked
    // here.
    aim.buildGridSnap = false;
    const float reach = 8 - BuildingEntity::BUILD_DISTANCE_BUFFER;
    AimCrate({-1, 0});
    EXPECT_THAT(AimCrate({-1, 0}), IsAt(-reach, 0, 0, 0.05f));
    EXPECT_TRUE(Controller().ConstructingBuildingEntity()->aim.hitSurface);
}

TEST_F(ClickController, AttackSkillWalksToTheNearestEnemyOnceItIsLearned) {
    AddSkills();
    Play();
    const auto dummy = SpawnDummy({-5, 0, 2});
    // An unlearned skill must not even be queued. The same call after Learn finds the dummy
    // without any target having been selected.
    Controller().UseHotkey(HotkeyType::Skill, "smite", {});
    EXPECT_EQ(Controller().QueueUsingSkill().skill, nullptr);

    Learn("skills/smite");
    Controller().UseHotkey(HotkeyType::Skill, "smite", {});
    EXPECT_TRUE(StepUntil([&] { return dummy->IsDead(); }, 3));
}

/// Lets a test take one step of the routine that follows a target.
struct FollowStep : PlayerCharacterController {
    using PlayerCharacterController::UseSkillOrMoveToEntity;
};

TEST_F(ClickController, SkillTargetWithNoSkillQueuedIsNeitherApproachedNorHit) {
    Play();
    Equip("sword");
    const auto dummy = SpawnDummy({3, 0, 6});
    // The target is set for a skill while none is queued. The using declaration in FollowStep lets
    // the routine be named here, and the pointer still belongs to PlayerCharacterController, so it
    // can be called on the real controller.
    Adventure().SetTarget(dummy.Get(), PlayerCharacterController::TargetActionType::UseSkill, false);
    (Adventure().*&FollowStep::UseSkillOrMoveToEntity)(*dummy, 1.5f);
    StepSeconds(2);
    EXPECT_THAT(Position(), IsAt(0, 0, 0, 0.02f));
    EXPECT_EQ(dummy->CurrentHp(), 25);
}

TEST_F(ClickController, BuildingIsSnappedTurnedAndPlaced) {
    Play();
    Give(*player, "items/crate");
    auto& aim = *Controller().GetComponent<DefaultBuildAimController>();
    aim.buildGridSnap = true;
    aim.buildGridOffsets = {0.5f, 0.25f, 0};
    // Halves go to the even multiple: 1.5 up, 0.5 down.
    EXPECT_THAT(aim.GetBuildingPlacePosition({6, 1, 2}), IsAt(8.5f, 1.25f, 0));

    MoveMouse(OnScreen({3.4f, 0, 4.5f}));
    // The grid is 4 wide: 3.4 / 4 = 0.85 rounds to 1 and gives 4 + 0.5, and 4.5 / 4 = 1.125 rounds
    // to 1 and gives 4. Height is not rounded, it only gains its offset of 0.25.
    EXPECT_THAT(AimCrate(), IsAt(4.5f, 0.25f, 4));
    // Held for a single aiming call, the key turns the crate once, by the 45 degrees found on the
    // finished building.
    Hold(KeyCode::E);
    AimCrate();
    Release(KeyCode::E);

    // Over the sky it stays where it is, though snapping its place again would lift it.
    Engine::Camera::Main()->fieldOfView = 100;
    MoveMouse({640, 715});
    AimCrate();
    EXPECT_THAT(AimCrate(), IsAt(4.5f, 0.25f, 4));
    // A building that may stand anywhere still needs something to stand on.
    EXPECT_FALSE(Controller().ConstructingBuildingEntity()->aim.hitSurface);
    EXPECT_FALSE(Controller().ConstructingBuildingEntity()->CanBuild());

    MoveMouse(OnScreen({3.4f, 0, 4.5f}));
    AimCrate();
    EXPECT_TRUE(Controller().ConstructingBuildingEntity()->CanBuild());
    Controller().UseHotkey(HotkeyType::Item, "crate", {});
    Controller().ConfirmBuild();
    // The building appears some steps after the confirmation, and the lines below index the list,
    // so the test stops here if it is still empty.
    ASSERT_TRUE(StepUntil([] { return StandingBuildings().size() == 1; }));
    EXPECT_THAT(StandingBuildings()[0]->Owner().Position(), IsAt(4.5f, 0.25f, 4));
    EXPECT_NEAR(StandingBuildings()[0]->Owner().EulerAngles().y, 45, 0.01f);
    EXPECT_EQ(Controller().ConstructingBuildingEntity(), nullptr);
}

TEST_F(ClickController, HotkeyOfAnEquippedEntryTakesItOff) {
    Play();
    Equip("sword");
    // The id is that of the equipped entry itself, not the data id that the crate's hotkey uses.
    Controller().UseHotkey(HotkeyType::Item, player->GetEquipWeapons()->rightHand->id, {});
    EXPECT_TRUE(StepUntil([&] { return IsEmptySlot(player->GetEquipWeapons()->rightHand); }));
}

TEST_F(ClickController, PotionIsDrunkOnlyBelowTheThreshold) {
    AddFiles(
        {{"items/potion.json", R"({"type": "PotionItem", "id": "potion", "maxStack": 9, "autoUseSettingKey": "HpPotion",
                                        "useItemCooldown": 5})"}});
    Play();
    Give(*player, "items/potion", 3);
    Controller().AddComponent<AutoUsePotion>();
    // The order matters. At exactly 50 nothing is drunk, at 49 one potion goes, and at 10 the
    // cooldown begun by that potion still holds back the next.
    for (const auto& [hp, left] : {std::pair(50, 3), {49, 2}, {10, 2}}) {
        player->SetCurrentHp(hp);
        Step(10);
        EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/potion")), left) << hp;
    }
}

TEST_F(ClickController, TopDownGameWalksByClickAndByKey) {
    AddFiles({{"scenes/field.json", R"({"type": "Scene"})"}, {"entities/hero.json", R"({"components": {
                  "NetIdentity": {}, "CircleCollider2D": {}, "CharacterModel2D": {}, "RigidBodyEntityMovement2D": {},
                  "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"}});
    LoadGame(R"({"dimensionType": "Dimension2D", "defaultControllerPrefab": "controllers/top-down-2d"})");
    PlayWith("controllers/top-down-2d");
    Click(OnScreen({3, -2, 0}));
    StepSeconds(2);
    EXPECT_THAT(Position(), IsAt(3, -2, 0, 0.2f));

    Hold(KeyCode::W);
    StepSeconds(1);
    // In two dimensions W moves along Y: from -2 to 3 in one second. The camera follows, which
    // keeps the character in the middle of the screen.
    EXPECT_THAT(Position(), IsAt(3, 3, 0, 0.4f));
    EXPECT_NEAR(OnScreen(Position()).x, 640, 1);
}

TEST_F(ClickController, BothControllersWorkWithoutACamera) {
    AddFiles({{"controllers/bare.json", R"({"components": {"PlayerCharacterController": {"controllerMode": "Both"}}})"},
              {"controllers/bare-shooter.json", R"({"components": {"ShooterPlayerCharacterController": {}}})"}});
    PlayWith("controllers/bare");
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("`gameplayCameraPrefab` is empty")));
    Click({600, 300});
    Hold(KeyCode::W);
    Step(50);
    EXPECT_NEAR(Position().z, 5, 0.3f);

    // The first controller has to be gone before the next takes over the same character. W is
    // still held from above, so the shooter controller carries on from z 5 to 10.
    DestroyNow(&Controller().Owner());
    Instantiate(*Assets::Load<BasePlayerCharacterController>("controllers/bare-shooter"))
        ->SetPlayingCharacterEntity(player);
    Step(50);
    EXPECT_NEAR(Position().z, 10, 0.4f);
}

} // namespace
} // namespace Orvane::Testing
