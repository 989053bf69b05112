/*
 * Checks the timing of PlayableCharacterModel: fades between states, the moment at which weapons
 * change place, masks, and which action gives way to which. SpawnSettled makes a model and runs it
 * until its start is over; a test then triggers something, runs a part of a second and compares
 * the bones' X with the clip it expects. Spine and Leg are read apart where a mask covers only the
 * upper body. The times follow from clips of one second, so a changed clip length or rate shifts
 * the expectations.
 */
#include "models/backends/playables/PlayableCharacterModel.h"

#include "ModelTest.h"
#include "models/backends/playables/AnimationPlayableBehaviour.h"

namespace Orvane::Testing {
namespace {

using GameData::Model::Playables::PlayableCharacterModel;
using testing::ElementsAre;
using testing::IsEmpty;

class Playable : public ModelTest {
protected:
    /// It has been there long enough to act its changes out.
    PlayableCharacterModel& SpawnSettled(std::string_view more = {}) {
        // The text in more goes straight in front of SOCKETS, so it must end with a comma unless
        // it is empty.
        auto& spawned =
            SpawnModel<PlayableCharacterModel>(fmt::format(R"("Animator": {{}}, "PlayableCharacterModel": {{{}{},
            "customAnimations": ["Guard"],
            "leftHandShieldAnimations": {{"idleState": {{"clip": "Guard", "avatarMask": "animation/upper-body"}}}},
            "defaultAnimations": {{
                "idleState": "Idle", "moveStates": "Move", "landedState": "Land", "rightHandChargeState": "Charge",
                "rightHandAttackAnimations": [{{"state": "Attack", "extendDuration": 0.4}}],
                "leftHandShieldSheathingAnimation": {{"sheathState": "Stab", "sheathedDurationRate": 1}},
                "rightHandWeaponSheathingAnimation": {{"sheathState": "Stow", "sheathedDurationRate": 0.5,
                                                       "unsheathState": "Draw", "unsheathedDurationRate": 0.5}}}}}})",
                                                           more, SOCKETS));
        Run(1.1);
        return spawned;
    }
};

TEST_F(Playable, WeaponsChangePlaceInTheMiddleOfTheHolstering) {
    PlayableCharacterModel& playable = SpawnSettled();
    const EquipWeaponsPtr sword = Hands("sword");
    Wield(sword);
    // Draw lasts 1 s with a rate of 0.5, so the blade should appear at 0.5 s. The checks lie
    // around that: at 0.4 s the fist is still there, at 0.6 s the blade has come while the clip
    // goes on, and at 1.1 s the action is over.
    Run(0.4);
    EXPECT_NEAR(Shown(), Draw, 1e-3);
    EXPECT_THAT(On("Right"), ElementsAre("Fist"));
    Run(0.2);
    EXPECT_THAT(On("Right"), ElementsAre("Blade"));
    EXPECT_TRUE(playable.IsDoingAction());
    Run(0.5);
    EXPECT_FALSE(playable.IsDoingAction());

    Wield(sword, true);
    Run(0.4);
    EXPECT_NEAR(Shown(), Stow, 1e-3);
    // Stow has the same rate of 0.5, so the scabbard comes between 0.4 s and 0.6 s.
    EXPECT_THAT(On("Back"), IsEmpty());
    Run(0.2);
    EXPECT_THAT(On("Back"), ElementsAre("Scabbard"));
}

TEST_F(Playable, AWaitingChangeIsNeitherLostNorLeftBehind) {
    SpawnSettled();
    const EquipWeaponsPtr sword = Hands("sword");
    Wield(sword);
    Run(0.2);
    // At 0.2 s the blade is still waiting for its moment. Running on for 2 s shows that it does
    // not turn up late.
    Wield(Hands(""));
    Run(2);
    EXPECT_THAT(On("Right"), ElementsAre("Fist")) << "switching back abandons the change";

    Wield(sword);
    Run(0.2);
    model->StopActionAnimation();
    // No frame runs between this call and the check, so the change must be completed within the
    // call.
    model->PlayActionAnimation(AnimActionType::AttackRightHand, 0, 0);
    EXPECT_THAT(On("Right"), ElementsAre("Blade")) << "an action completes it";
}

TEST_F(Playable, AShieldMovesTheLeftHandLayerOnly) {
    SpawnSettled();
    Wield(Hands("", "shield"));
    // Only a sheathState is set for the shield, so drawing it has nothing to wait for.
    EXPECT_THAT(On("Left"), ElementsAre("Board")) << "there is no animation for drawing it";
    RunAs(RUNNING);
    // The shield's idle is masked to the upper body: Spine shows Guard while Leg goes on running.
    EXPECT_NEAR(Shown("Spine"), Guard, 1e-3);
    EXPECT_NEAR(Shown("Leg"), Move, 1e-3);

    Wield(Hands(""));
    Run(0.5);
    // Putting the shield away plays on the whole body, so even Leg shows Stab. With a rate of 1
    // the board stays until the end of the clip, which the following second passes.
    EXPECT_NEAR(Shown(), Stab, 1e-3);
    Run(1);
    EXPECT_NEAR(Shown("Spine"), Move, 1e-3);
    EXPECT_THAT(On("Left"), IsEmpty());
}

TEST_F(Playable, TakesAWeaponTypesAnimationsUnlessItHasItsOwn) {
    // Replaces the plain swords definition of the base fixture, and must do so before Hands loads
    // the sword that refers to it.
    AddFiles(
        {{"swords.json", R"({"type": "WeaponType", "playableCharacterModelSettings": {"applyWeaponAnimations": true,
        "weaponAnimations": {"idleState": "SwordIdle", "rightHandAttackAnimations": ["Stab", "Stab", "Stab"]}}})"}});
    const EquipWeaponsPtr sword = Hands("sword");
    // Without settings of its own, the model takes the idle and the three attacks of the weapon
    // type. With an entry of its own, it takes nothing from the type: the entry has no attacks, so
    // the single default one counts.
    const std::tuple<const char*, Clip, int> cases[] = {
        {"", SwordIdle, 3},
        {R"("weaponAnimations": [{"weaponType": "swords", "idleState": "Crouch"}],)", Crouch, 1},
    };
    for (const auto& [settings, idle, attacks] : cases) {
        SpawnSettled(settings);
        Wield(sword);
        Run(1.5);
        EXPECT_NEAR(Shown(), idle, 1e-3);
        EXPECT_EQ(model->GetRightHandAttackRandomMax(IdOf("swords")), attacks);
    }
}

TEST_F(Playable, ANewStateWaitsForTheFadeAndALandingForItsEnd) {
    const auto& base = SpawnSettled().Behaviour()->BaseLayer();
    RunAs(RUNNING, 0.04);
    // Idle is 1 and Move is 2, so 1.4 means that the fade is 40 percent done after 0.04 s.
    EXPECT_NEAR(Shown(), 1.4f, 1e-3);
    RunAs(STANDING, 0.04);
    // Standing is asked for in mid-fade, and the layer stays with Forward until that fade has
    // ended.
    EXPECT_EQ(base.PlayingStateId(), "Forward");
    Run(0.2);
    EXPECT_EQ(base.PlayingStateId(), "__Idle");

    // It has neither a jump nor a fall to show.
    model->PlayJumpAnimation();
    RunAs(MovementState::None, 0.2);
    // The model is already running again, but Land lasts 1 s: it still plays at 0.9 s and has
    // given way at 1.1 s.
    RunAs(RUNNING, 0.9);
    EXPECT_EQ(base.PlayingStateId(), "__Landed");
    Run(0.2);
    EXPECT_EQ(base.PlayingStateId(), "Forward");
}

TEST_F(Playable, FadesOfNoLengthAndActionsOfNoSpeedAreHarmless) {
    PlayableCharacterModel& playable = SpawnSettled(R"("transitionDuration": 0,)");
    fedState = RUNNING;
    playable.SetMovementState(fedState, {}, {}, false);
    // No time passes and the fade has no length, so a weight taken as time over length would be 0
    // / 0. The exact comparison below would fail on NaN.
    playable.UpdateAnimation(0);
    EXPECT_EQ(Shown(), Move);

    // The last argument is the speed. At 0 the action would never reach its end, so it must not
    // remain as the current one.
    playable.PlayActionAnimation(AnimActionType::AttackRightHand, 0, 0, 0);
    Run(0.06);
    EXPECT_EQ(Shown(), Move);
    EXPECT_FALSE(playable.IsDoingAction());
}

TEST_F(Playable, AChargeHoldsUntilStoppedAndKeepsCustomAnimationsOut) {
    PlayableCharacterModel& playable = SpawnSettled(R"("actionAvatarMask": "animation/upper-body",)");
    playable.PlayWeaponChargeClip(0, false);
    playable.PlayCustomAnimation(0);
    // Three times the length of the clip, to show that a charge does not end by itself. The custom
    // animation asked for meanwhile must be dropped: Spine shows Charge and not Guard.
    Run(3);
    EXPECT_NEAR(Shown("Spine"), Charge, 1e-3);
    EXPECT_NEAR(Shown("Leg"), Idle, 1e-3);

    playable.StopWeaponChargeAnimation();
    playable.PlayCustomAnimation(0);
    // There is no animation -1. The call must leave the one that was just started playing.
    playable.PlayCustomAnimation(-1);
    Run(0.2);
    EXPECT_NEAR(Shown("Spine"), Guard, 1e-3);
    EXPECT_EQ(playable.GetCustomAnimationClip(1), nullptr);
}

TEST_F(Playable, WithoutAScreenOnlyAPoseReadEveryFrameKeepsAModelAnimatingEveryFrame) {
    // The first row is the plain case. Each of the others adds one reader of the pose: the
    // animator's own setting, a root motion bone, a component that uses the Hips, or a child with
    // a collider.
    const struct {
        const char* animator;
        const char* more;
        const char* children;
        bool isPosedEveryFrame;
    } cases[] = {
        {"{}", "", "[]", false},
        {R"({"alwaysPose": true})", "", "[]", true},
        {R"({"rootMotionBone": "Hips"})", "", "[]", true},
        {"{}", R"("CharacterAlignOnGround": {"rootBoneTransform": "@Hips"},)", "[]", true},
        {"{}", "", R"([{"name": "Guard", "components": {"BoxCollider": {}}}])", true},
    };
    for (const auto& [animator, more, children, isPosedEveryFrame] : cases) {
        // Spawned without SpawnModel, so body and model stay unset and Run cannot be used here. As
        // above, a text in more has to bring its own comma.
        const SceneObject* spawned = Spawn(fmt::format(R"({{"template": "rig", "children": {},
            "components": {{"Animator": {}, {} "PlayableCharacterModel": {{}}}}}})",
                                                       children, animator, more));
        const auto* playable = spawned->GetComponent<PlayableCharacterModel>();
        EXPECT_EQ(playable->IsPosedEveryFrameWithoutScreen(), isPosedEveryFrame) << animator << more << children;
    }
}

} // namespace
} // namespace Orvane::Testing
