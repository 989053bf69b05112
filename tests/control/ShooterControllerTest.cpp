/*
 * Plays the shooter controller with a small test gun and checks aiming, firing, reloading,
 * zooming, view changes, movement and building. Play writes the gun's files, starts the game,
 * gives the player eyes for the camera to follow, and returns with three rounds loaded, so the
 * tests count ammo from 3. From there a test acts through keys and mouse movement, lets frames
 * pass, and reads the result from the player, the camera, the controller or the screen.
 */
#include "control/ControlTest.h"
#include "control/shooter/ShooterPlayerCharacterController.h"
#include "entities/models/CharacterModelManager.h"

namespace Orvane::Testing {
namespace {

class ShooterController : public ControlTest {
protected:
    /// With a gun of three rounds that does 10 damage and zooms through a scope.
    void Play(std::string_view fireType = "SingleFire",
              std::string_view ability = R"({"type": "ZoomWeaponAbility", "zoomCrosshair": "particles/ring.svg"})") {
        // The files must be added before the game starts and the gun is given. The ability is
        // inserted as a bare JSON object, the fire type as the text inside a string.
        AddFiles({
            {"ammo/round.json", R"({"type": "AmmoType", "id": "round"})"},
            {"items/round.json", R"({"type": "AmmoItem", "id": "round", "ammoType": "ammo/round", "maxStack": 99})"},
            {"weapon-types/gun.json", R"({"type": "WeaponType", "id": "gun", "requireAmmoType": "ammo/round",
                "damageInfo": {"damageType": "Raycast", "missileDistance": 30}})"},
            {"items/gun.json", fmt::format(R"({{"type": "WeaponItem", "id": "gun", "weaponType": "weapon-types/gun",
                "ammoCapacity": 3, "fireType": "{}", "chargeDuration": 0.2, "damageAmount": {{"amount": {{"baseAmount": 10}}}},
                "crosshairSetting": {{"minSpread": 20, "maxSpread": 40, "expandPerFrameWhileMoving": 2, "shrinkPerFrame": 4}},
                "weaponAbility": {}}})",
                                           fireType, ability)},
        });
        PlayWith("controllers/shooter");
        // Both views follow the same point 1.6 above the feet, so first-person checks can name the
        // exact camera position.
        player->cameraTargetTransform = player->fpsCameraTargetTransform = player->Owner().CreateChild("Eyes");
        player->cameraTargetTransform->SetLocalPosition({0, 1.6f, 0});
        Give(*player, "items/round", 20);
        Equip("gun");
        // The rounds are given before the gun so that it can fill itself. Waiting for the reload
        // to end matters as well, because the tests go straight on to fire or zoom.
        ASSERT_TRUE(StepUntil([&] { return Ammo() == 3 && !player->IsReloading(); }));
        Step(10);
    }

    static ShooterPlayerCharacterController& Shooter() {
        return static_cast<ShooterPlayerCharacterController&>(Controller());
    }
    int32_t Ammo() const { return player->GetEquipWeapons()->rightHand->ammo; }

    /// Moves the mouse until the crosshair is on a point.
    static void AimAt(Vector3 point) {
        constexpr float PIXELS_PER_DEGREE = 5;
        // Turning also moves a third-person camera, which changes the angle needed to hit the
        // point. Each pass therefore measures again from where the camera now is.
        for (int correction = 0; correction < 6; ++correction) {
            const Vector3 wanted = Math::ToEuler(Math::LookRotation(point - View().Position()));
            const Vector3 angles = View().EulerAngles();
            // DeltaAngle takes the short way round, so going from 350 to 10 degrees is a turn of
            // 20, or 100 pixels. The pitch is negated because moving the mouse up lowers the X
            // angle.
            const Vector2 turn{Math::DeltaAngle(angles.y, wanted.y), -Math::DeltaAngle(angles.x, wanted.x)};
            Engine::Input::Feed(Engine::MouseMoveEvent{{640, 360}, turn * PIXELS_PER_DEGREE});
            Step(3);
        }
    }
};

TEST_F(ShooterController, AimsFiresOncePerPressAndReloads) {
    Play();
    EXPECT_TRUE(Engine::Input::IsCursorLocked());
    const auto dummy = SpawnDummy({9, 0, -6});
    AimAt({9, 1, -6});
    EXPECT_EQ(Controller().SelectedGameEntity(), dummy.Get());

    Hold(KeyCode::MouseLeft);
    StepSeconds(3);
    Release(KeyCode::MouseLeft);
    // Three seconds of holding the button spend one round, as the weapon fires once per press.
    EXPECT_EQ(Ammo(), 2);
    EXPECT_LT(dummy->CurrentHp(), dummy->MaxHp());
    // Shooting has turned the character to within 15 degrees of the camera's heading.
    EXPECT_NEAR(Math::DeltaAngle(player->Owner().EulerAngles().y, View().EulerAngles().y), 0, 15);

    Press(KeyCode::R);
    EXPECT_TRUE(StepUntil([&] { return Ammo() == 3; }));
}

TEST_F(ShooterController, ShotCutShortByANewCharacterLeavesTheNextOneFree) {
    Play();
    AimAt({-9, 1, -6});
    Hold(KeyCode::MouseLeft);
    Step();
    // The character is taken away one frame into the shot, and the button is released while there
    // is none. The controller must not keep waiting for that shot to end.
    Controller().SetPlayingCharacterEntity(nullptr);
    Step();
    Release(KeyCode::MouseLeft);
    Controller().SetPlayingCharacterEntity(player);
    Step(10);
    // Counted only now, because the interrupted shot may or may not have spent its round.
    const int32_t before = Ammo();
    Hold(KeyCode::MouseLeft);
    StepSeconds(1);
    Release(KeyCode::MouseLeft);
    EXPECT_EQ(Ammo(), before - 1);
}

TEST_F(ShooterController, AutomaticWeaponEmptiesItselfAndReloadsUnasked) {
    Play("Automatic");
    Hold(KeyCode::GamepadRightTrigger);
    ASSERT_TRUE(StepUntil([&] { return Ammo() == 0; }));
    // The trigger is still held, so the gun may fire again as soon as it is loaded; the test asks
    // for some rounds, not for a full three.
    EXPECT_TRUE(StepUntil([&] { return Ammo() > 0; }));
}

TEST_F(ShooterController, ChargedWeaponFiresOnRelease) {
    Play("FireOnRelease");
    Hold(KeyCode::MouseLeft);
    // A second is well past the charge duration of 0.2, yet no round is spent until the button is
    // released.
    StepSeconds(1);
    EXPECT_TRUE(player->IsCharging());
    EXPECT_EQ(Ammo(), 3);
    Release(KeyCode::MouseLeft);
    EXPECT_TRUE(StepUntil([&] { return Ammo() == 2; }, 2));
}

TEST_F(ShooterController, ScopeZoomsInTheFirstPersonUntilAReload) {
    Play();
    Press(KeyCode::MouseRight);
    // Long enough for the zoom to finish, which narrows the field of view from 60 to 20. A zoom
    // with a crosshair image also switches to the first person, halves the turning speed and shows
    // the scope in place of the crosshair.
    StepSeconds(0.9);
    EXPECT_EQ(Shooter().GetWeaponAbilityState(), WeaponAbilityState::Activated);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 20);
    EXPECT_EQ(Shooter().CameraRotationSpeedScale(), 0.5f);
    EXPECT_TRUE(IsShown("Scope"));
    EXPECT_FALSE(IsShown("Crosshair"));
    EXPECT_THAT(View().Position(), IsAt(0, 1.6f, 0, 0.02f));

    // No round has been fired, so this shows that the reload key ends the zoom even when the gun
    // is full. It does so within three frames, without the gradual way back.
    Press(KeyCode::R);
    Step(3);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 60);
    EXPECT_EQ(Shooter().ViewMode(), ShooterControllerViewMode::Tps);
    EXPECT_FALSE(IsShown("Scope"));
    EXPECT_EQ(Shooter().GetWeaponAbilityState(), WeaponAbilityState::Deactivated);
    // The next zoom has to wait until the reload is over.
    ASSERT_TRUE(StepUntil([&] { return !player->IsReloading(); }));
    Press(KeyCode::MouseRight);
    StepSeconds(0.9);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 20);
    Press(KeyCode::MouseRight);
    StepSeconds(0.9);
    EXPECT_EQ(Shooter().ViewMode(), ShooterControllerViewMode::Tps);

    // The view from before the zoom is not brought back a second time.
    Press(KeyCode::V);
    Press(KeyCode::R);
    EXPECT_EQ(Shooter().ViewMode(), ShooterControllerViewMode::Fps);
}

TEST_F(ShooterController, ZoomWithoutAScopeKeepsTheViewAndCanHideTheCharacter) {
    // Without a crosshair image the zoom stays in the third person and keeps the normal crosshair.
    Play("SingleFire", R"({"type": "ZoomWeaponAbility", "disableRenderersOnZoom": true})");
    Press(KeyCode::MouseRight);
    Step(3);
    // The model is hidden as soon as the zoom begins and shown again as soon as it starts to end,
    // well before the field of view has settled.
    EXPECT_TRUE(player->ModelManager()->IsHide());
    StepSeconds(0.9);
    EXPECT_EQ(Shooter().GetWeaponAbilityState(), WeaponAbilityState::Activated);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 20);
    EXPECT_EQ(Shooter().ViewMode(), ShooterControllerViewMode::Tps);
    EXPECT_TRUE(IsShown("Crosshair"));
    EXPECT_FALSE(IsShown("Scope"));

    Press(KeyCode::MouseRight);
    Step(3);
    EXPECT_FALSE(player->ModelManager()->IsHide());
    StepSeconds(0.9);
    EXPECT_EQ(Shooter().GetWeaponAbilityState(), WeaponAbilityState::Deactivated);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 60);
}

TEST_F(ShooterController, FirstPersonGivesWayToTheThirdWhileDead) {
    Play();
    // Measured from the eyes: above 3 means the third person, close to 0 the first.
    const auto cameraDistance = [&] { return Math::Distance(View().Position(), Position() + Math::UP * 1.6f); };
    EXPECT_GT(cameraDistance(), 3);
    Press(KeyCode::V);
    Step(3);
    EXPECT_LT(cameraDistance(), 0.01f);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 65);

    player->SetCurrentHp(0);
    Step(3);
    EXPECT_GT(cameraDistance(), 3);
    // Coming back to life restores the first person without another press of V.
    player->SetCurrentHp(50);
    Step(3);
    EXPECT_LT(cameraDistance(), 0.01f);
}

TEST_F(ShooterController, RunsWhereTheKeysPointAndStandsUpInsteadOfJumping) {
    Play();
    // A far point at eye height on the X axis turns the view to 90 degrees, so S runs towards
    // negative X and the character faces 270.
    AimAt({100, 1.6f, 0});
    StepSeconds(1);
    Hold(KeyCode::S);
    StepSeconds(1);
    EXPECT_LT(Position().x, -4);
    EXPECT_NEAR(player->Owner().EulerAngles().y, 270, 1.5f);
    // The crosshair grows from 20 by 2 a frame, so it reaches its limit of 40 after about 10
    // frames of running. At 4 a frame it shrinks back in 5, within the 10 frames stepped below.
    EXPECT_EQ(Shooter().CurrentCrosshairSize(), Vector2(40));
    Release(KeyCode::S);

    Press(KeyCode::LeftControl);
    Step(10);
    EXPECT_EQ(player->GetExtraMovementState(), ExtraMovementState::IsCrouching);
    EXPECT_EQ(Shooter().CurrentCrosshairSize(), Vector2(20));
    // While crouching, the first Space only stands the character up; the second one jumps.
    Press(KeyCode::Space);
    Step(10);
    EXPECT_EQ(player->GetExtraMovementState(), ExtraMovementState::None);
    EXPECT_LT(Position().y, 0.1f);
    Press(KeyCode::Space);
    Step(10);
    EXPECT_GT(Position().y, 0.5f);
}

TEST_F(ShooterController, RunningAndTheCameraAreSmoothAtAnyFrameRate) {
    Play();
    ExpectSmoothRunAtAnyFrameRate();
}

TEST_F(ShooterController, BuildsUnderTheCrosshairWithoutShooting) {
    // An automatic weapon would keep firing through the second the button is held below, so three
    // rounds left prove that building blocks the shots.
    Play("Automatic");
    Give(*player, "items/crate");
    // The point is about 5.7 units away, within the crate's build distance of 8.
    AimAt({4, 0, 4});
    AimCrate();
    // The far end of the aim is pulled into the character's reach first, which bends the ray a little.
    EXPECT_THAT(AimCrate(), IsAt(4, 0, 4, 0.4f));

    Hold(KeyCode::MouseLeft);
    Controller().UseHotkey(HotkeyType::Item, "crate", {});
    StepSeconds(1);
    EXPECT_EQ(StandingBuildings().size(), 1);
    EXPECT_EQ(Ammo(), 3);
}

} // namespace
} // namespace Orvane::Testing
