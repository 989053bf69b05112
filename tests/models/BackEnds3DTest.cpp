/*
 * Holds three 3D back ends to the same behaviour: an Animator state machine, a clip player and
 * playable states. JSON constants describe the animations in the two layouts that the back ends
 * read, and a fixture joins them with the sockets and the player component. The tests feed
 * movement states or play actions, let time run, then compare Shown with the number of the
 * expected clip and SecondsShown with the time inside it.
 */
#include "ModelTest.h"
#include "engine/animation/Animator.h"
#include "models/backends/CharacterModelFactories.h"
#include "models/backends/clips/AnimatorCharacterModel.h"

namespace Orvane::Testing {
namespace {

using testing::ElementsAre;
using enum MovementState;

// The gaps matter to the tests: there is no walk or crawl clip, and the swords have an empty list
// of left-hand attacks but no list at all for the right hand. A list left out falls back to the
// default animations; an empty one does not.
constexpr std::string_view CLIP_SETS = R"(
    "defaultAnimations": {
        "idleClip": "Idle", "moveClip": "Move", "moveBackwardClip": "Back", "sprintClip": "Sprint",
        "crouchIdleClip": "Crouch", "swimMoveClip": "Swim", "jumpClip": "Jump", "jumpAnimSpeedRate": 2,
        "fallClip": "Fall", "hurtClip": "Hurt", "deadClip": "Dead", "skillCastClip": "Cast",
        "rightHandChargeClip": "Charge",
        "rightHandAttackAnimations": [
            {"clip": "Attack", "multiHitTriggerDurationRates": [0.25, 0.75], "extendDuration": 0.4, "animSpeedRate": 3},
            {"clip": "Stab", "triggerDurationRate": 0.5}],
        "leftHandAttackAnimations": ["Attack"],
        "skillActivateAnimation": {"durationType": "ByFixedDuration", "fixedDuration": 1.5}},
    "weaponAnimations": [{"weaponType": "swords", "idleClip": "SwordIdle", "leftHandAttackAnimations": []}],
    "skillAnimations": [{"skill": "bolt", "activateAnimationType": "UseAttackAnimation"}])";

// The other layout, where a bare name such as Sprint can fill a whole set of states. Its attack
// has no speed rate, so the timing reports 1 where the clip layout reports 3.
constexpr std::string_view PLAYABLE_SETS = R"(
    "defaultAnimations": {
        "idleState": "Idle", "moveStates": {"forwardState": "Move", "backwardLeftState": "Back"}, "sprintStates": "Sprint",
        "crouchIdleState": "Crouch", "swimMoveStates": "Swim", "jumpState": {"clip": "Jump", "animSpeedRate": 2},
        "fallState": "Fall", "hurtState": "Hurt", "deadState": "Dead", "skillCastState": "Cast",
        "rightHandAttackAnimations": [
            {"state": "Attack", "triggerDurationRates": [0.25, 0.75], "extendDuration": 0.4}, "Stab"],
        "leftHandAttackAnimations": ["Attack"],
        "skillActivateAnimation": {"durationType": "ByFixedDuration", "fixedDuration": 1.5}},
    "weaponAnimations": [{"weaponType": "swords", "idleState": "SwordIdle", "leftHandAttackAnimations": []}],
    "skillAnimations": [{"skill": "bolt", "activateAnimationType": "UseAttackAnimation"}])";

struct BackEnd {
    std::string_view model;
    std::string_view player;
    std::string_view sets;
};

constexpr BackEnd STATE_MACHINE{"AnimatorCharacterModel", R"("Animator": {"stateMachine": "animation/character"})",
                                CLIP_SETS};
constexpr BackEnd CLIP_PLAYER{"AnimationCharacterModel", R"("ClipPlayer": {})", CLIP_SETS};
constexpr BackEnd PLAYABLE{"PlayableCharacterModel", R"("Animator": {})", PLAYABLE_SETS};

class Model3D : public ModelTest {
protected:
    // The text in more goes first inside the model's settings and must bring its own trailing
    // comma.
    void SpawnBackEnd(const BackEnd& backEnd, std::string_view more = {}) {
        SpawnModel(
            fmt::format(R"("{}": {{{}{}, {}}}, {})", backEnd.model, more, SOCKETS, backEnd.sets, backEnd.player));
    }
};

class Every3DModel : public Model3D, public testing::WithParamInterface<BackEnd> {
protected:
    Every3DModel() { SpawnBackEnd(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BackEnds, Every3DModel, testing::Values(STATE_MACHINE, CLIP_PLAYER, PLAYABLE),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_P(Every3DModel, FollowsTheMovementState) {
    using Extra = ExtraMovementState;
    // Walking and crawling have no clip here and fall back to Move. Forward without IsGrounded is
    // movement in the air and shows Fall, and being under water wins over crouching.
    const struct {
        MovementState state;
        Extra extra;
        Clip clip;
    } cases[] = {
        {STANDING, Extra::None, Idle},
        {RUNNING, Extra::None, Move},
        {RUNNING, Extra::IsSprinting, Sprint},
        {RUNNING, Extra::IsWalking, Move},
        {IsGrounded | Backward | Left, Extra::None, Back},
        {STANDING, Extra::IsCrouching, Crouch},
        {Forward, Extra::None, Fall},
        {RUNNING, Extra::IsCrawling, Move},
        {IsUnderWater | Forward, Extra::IsCrouching, Swim},
        {STANDING, Extra::None, Idle},
    };
    // One character goes through the cases in order, so each also checks that the stance before it
    // is left behind.
    for (const auto& [state, extra, clip] : cases) {
        RunAs(state, 1, extra);
        EXPECT_NEAR(Shown(), clip, 1e-3) << static_cast<int>(state) << " " << EnumName(extra);
    }
}

TEST_P(Every3DModel, AttacksCastsAndDies) {
    RunAs(RUNNING, 1.2);
    model->PlayActionAnimation(AnimActionType::AttackRightHand, 0, 1, 2);
    // Index 1 is Stab, played at speed 2: after 0.3 seconds the clip is at 0.6, and it is over
    // after 0.5.
    Run(0.3);
    EXPECT_NEAR(Shown(), Stab, 1e-3);
    EXPECT_NEAR(SecondsShown(), 0.6f, 0.05);
    // A hit does not interrupt an attack that is still playing, so Stab stays on show at 0.4.
    model->PlayHitAnimation();
    Run(0.1);
    EXPECT_NEAR(Shown(), Stab, 1e-3);
    Run(0.4);
    EXPECT_NEAR(Shown(), Move, 1e-3);

    model->PlaySkillCastClip(IdOf("bolt"), 1.6f);
    Run(1.4);
    EXPECT_NEAR(Shown(), Cast, 1e-3);
    // The cast outlasts its clip, which repeats: 1.4 seconds leave it at 0.4.
    EXPECT_NEAR(SecondsShown(), 0.4f, 0.05);
    model->StopSkillCastAnimation();
    Run(0.4);
    EXPECT_NEAR(Shown(), Move, 1e-3);

    // The attack's routine ends while the character lies dead, and must not disturb it.
    model->PlayActionAnimation(AnimActionType::AttackRightHand, 0, -1, 1);
    Run(0.2);
    // Index -1 plays the first attack here, though asking for the timing of -1 finds nothing.
    EXPECT_NEAR(Shown(), Attack, 1e-3);
    model->SetIsDead(true);
    Run(0.5);
    EXPECT_NEAR(Shown(), Dead, 1e-3);
    EXPECT_NEAR(SecondsShown(), 0.5f, 0.05);
    Run(0.7);
    // Now 1.2 seconds after death, the one-second clip holds its end at 1, where a loop would read
    // 0.2.
    EXPECT_NEAR(SecondsShown(), 1, 1e-3);

    model->SetIsDead(false);
    Run(1);
    EXPECT_NEAR(Shown(), Move, 1e-3);
}

TEST_P(Every3DModel, AnswersItsTimings) {
    // The swords list no right-hand attacks, so the default answers: waits of 0.25 and 0.75 - 0.25
    // = 0.5, and a total of 1 + 0.4 = 1.4. The speed rate is reported beside these times and not
    // divided into them.
    const ActionTiming combo = model->GetRightHandAttackAnimation(IdOf("swords"), 0);
    EXPECT_TRUE(combo.found);
    EXPECT_THAT(combo.triggerDurations, ElementsAre(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(combo.totalDuration, 1.4f);
    EXPECT_EQ(combo.animSpeedRate, GetParam().sets == CLIP_SETS ? 3 : 1);
    EXPECT_THAT(model->GetRightHandAttackAnimation(0, 1).triggerDurations, ElementsAre(0.5f));

    EXPECT_EQ(model->GetLeftHandAttackRandomMax(0), 1);
    // Nothing is found past the end, below zero or in the swords' empty left-hand list. The answer
    // still carries one trigger duration, a zero, and not an empty list.
    for (const ActionTiming& none :
         {model->GetRightHandAttackAnimation(0, 2), model->GetRightHandAttackAnimation(0, -1),
          model->GetRandomLeftHandAttackAnimation(IdOf("swords"), 7)}) {
        EXPECT_FALSE(none.found);
        EXPECT_THAT(none.triggerDurations, ElementsAre(0));
        EXPECT_EQ(none.totalDuration, 0);
    }

    EXPECT_EQ(model->GetSkillActivateAnimation(IdOf("bolt")).totalDuration, 1.5f);
    EXPECT_TRUE(model->GetLeftHandReloadAnimation(0).found);
    EXPECT_EQ(model->GetSkillActivateAnimationType(IdOf("bolt")), SkillActivateAnimationType::UseAttackAnimation);
    EXPECT_EQ(model->GetSkillActivateAnimationType(0), SkillActivateAnimationType::UseActivateAnimation);

    std::set<int> picks;
    // The same seed must repeat its pick, and 20 seeds must reach both attacks. The set sorts the
    // picks, so the order of drawing does not matter.
    for (int seed = 0; seed < 20; ++seed) {
        const int pick = model->GetRandomRightHandAttackAnimation(0, seed).animationIndex;
        EXPECT_EQ(model->GetRandomRightHandAttackAnimation(0, seed).animationIndex, pick);
        picks.insert(pick);
    }
    EXPECT_THAT(picks, ElementsAre(0, 1));
}

TEST_P(Every3DModel, HoldsItsWeaponInTheWeaponsOwnStance) {
    const EquipWeaponsPtr sword = Hands("sword");
    Wield(sword);
    Run(0.4);
    // Nothing has read the pose so far: asking for the socket brings it up to date.
    const Vector3 tip = model->GetRightHandMissileDamageTransform()->Position();
    EXPECT_NEAR(tip.x, SwordIdle, 1e-3);
    EXPECT_NEAR(tip.y, 0.4f, 0.05);
    EXPECT_NEAR(tip.z, 3.5f, 1e-3);

    RunAs(RUNNING, 1);
    EXPECT_NEAR(Shown(), Move, 1e-3);
    // With the flag set, the same sword no longer brings its stance: Idle shows, not SwordIdle.
    Wield(sword, true);
    RunAs(STANDING, 1);
    EXPECT_NEAR(Shown(), Idle, 1e-3);
}

TEST_F(Model3D, OneThatAppearsDeadLiesDeadAtOnce) {
    for (const BackEnd& backEnd : {STATE_MACHINE, PLAYABLE}) {
        SCOPED_TRACE(backEnd.model);
        SpawnBackEnd(backEnd);
        model->SetIsDead(true);
        // Dead before its first run, the character is at the end of the clip after only 0.06
        // seconds; one that dies later plays it from the start.
        Run(0.06);
        EXPECT_NEAR(Shown(), Dead, 1e-3);
        EXPECT_NEAR(SecondsShown(), 1, 1e-3);
    }
}

TEST_F(Model3D, SpeedAndFreezingActOnTheClips) {
    for (const BackEnd& backEnd : {STATE_MACHINE, PLAYABLE}) {
        SCOPED_TRACE(backEnd.model);
        SpawnBackEnd(backEnd);
        const auto secondsGained = [&] {
            const float before = SecondsShown();
            Run(0.1);
            // Wraps the difference into one clip length: from 0.95 to 0.15 is -0.8, which becomes
            // 0.2.
            return Math::Repeat(SecondsShown() - before, 1);
        };
        // The round before leaves the character frozen.
        isFrozen = false;
        model->SetMoveAnimationSpeedMultiplier(2);
        RunAs(RUNNING, 1);
        EXPECT_NEAR(secondsGained(), 0.2f, 1e-3);
        model->SetMoveAnimationSpeedMultiplier(0);
        // The state is still running, but a speed of 0 shows Idle.
        Run(1);
        EXPECT_NEAR(Shown(), Idle, 1e-3);
        isFrozen = true;
        EXPECT_EQ(secondsGained(), 0);
    }
}

TEST_F(Model3D, JumpsAndHitsPlayToTheirEnd) {
    for (const BackEnd& backEnd : {STATE_MACHINE, PLAYABLE}) {
        SCOPED_TRACE(backEnd.model);
        SpawnBackEnd(backEnd);
        RunAs(STANDING, 0.2);
        model->PlayJumpAnimation();
        // The one-second jump plays at rate 2 and lasts 0.5: still on show at 0.4, replaced by the
        // fall at 0.8.
        RunAs(None, 0.4);
        EXPECT_NEAR(Shown(), Jump, 1e-3);
        Run(0.4);
        EXPECT_NEAR(Shown(), Fall, 1e-3);
        RunAs(STANDING);
        model->PlayHitAnimation();
        Run(0.8);
        EXPECT_NEAR(Shown(), Hurt, 1e-3);
        Run(0.5);
        EXPECT_NEAR(Shown(), Idle, 1e-3);
    }
}

TEST_F(Model3D, StateMachineCanActAboveTheWaistOnly) {
    SpawnBackEnd(STATE_MACHINE, R"("actionStateLayer": 1,)");
    auto& actor = *body->GetComponent<AnimatorCharacterModel>();
    EXPECT_FLOAT_EQ(actor.GetJumpAnimationDuration(), 0.5f);
    RunAs(RUNNING, 1);
    actor.PlayActionAnimation(AnimActionType::AttackRightHand, 0, 0, 2);
    Run(0.4);
    EXPECT_NEAR(Shown("Spine"), Attack, 1e-3);
    EXPECT_NEAR(Shown("Leg"), Move, 1e-3);
    // At 0.6 the clip, which takes 0.5 at speed 2, has ended and the flag is down, but the
    // extension of 0.4 / 2 = 0.2 keeps the action going until 0.7.
    Run(0.2);
    EXPECT_FALSE(actor.GetAnimator()->GetBool("DoAction"));
    EXPECT_TRUE(actor.IsDoingAction());
    Run(0.2);
    EXPECT_FALSE(actor.IsDoingAction());

    actor.PlayWeaponChargeClip(0, false);
    // A charge outlasts its clip and holds until it is stopped.
    Run(3);
    EXPECT_NEAR(Shown("Spine"), Charge, 1e-3);
    actor.StopWeaponChargeAnimation();
    Run(0.2);
    EXPECT_NEAR(Shown("Spine"), Move, 1e-3);
}

TEST_F(Model3D, FactoriesNeedTheirKindOfPlayer) {
    const Ref<SceneObject> source =
        Spawn(R"({"template": "rig", "overrides": {"Hips": {"components": {"Animator": {}}}}})");
    ASSERT_TRUE(PlayableCharacterModelFactory().ValidateSourceObject(*source));
    BaseCharacterModel* made = AnimatorCharacterModelFactory().Setup(*source);
    EXPECT_EQ(Engine::Cast<IModelWithAnimator>(made)->GetAnimator(), source->FindInChildren<Engine::Animator>());

    // A factory that refuses the object also gets rid of it, which empties the Ref, so this call
    // comes last.
    EXPECT_FALSE(AnimationCharacterModelFactory().ValidateSourceObject(*source));
    EXPECT_FALSE(source);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("AnimationCharacterModel")));
}

} // namespace
} // namespace Orvane::Testing
