/*
 * Turns the character's state into animator parameters and clip overrides. SetupClips keeps the
 * clips and rates in force and puts the clips into one controller, which RunningAnimator hands to
 * the animator before anything plays. PlayMoveAnimation then feeds movement, rates and death.
 * Actions and casts set flags, start states by name and clear the flags from a coroutine when
 * their time is up. Starting an action, cast or charge first clears the flags of all three kinds,
 * since they share one mark for being busy.
 */
#include "models/backends/clips/AnimatorCharacterModel.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "models/backends/AnimatorParameters.h"
#include "models/backends/MakeController.h"
#include "models/backends/clips/ClipNames.h"

namespace Orvane {

namespace Parameters = AnimatorParameters;

// Lists only the authored settings; the controller and the clips in force are worked out at run
// time.
void AnimatorCharacterModel::Describe(TypeBuilder<AnimatorCharacterModel>& type) {
    type.Base<BaseRemakeCharacterModel>();
    type.Field("movementDampingTme", &AnimatorCharacterModel::movementDampingTme);
    type.Field("animator", &AnimatorCharacterModel::animator);
    type.Field("animatorController", &AnimatorCharacterModel::animatorController);
    type.Field("actionStateLayer", &AnimatorCharacterModel::actionStateLayer);
    type.Field("actionStateNames", &AnimatorCharacterModel::actionStateNames);
    type.Field("castSkillStateLayer", &AnimatorCharacterModel::castSkillStateLayer);
    type.Field("castSkillStateNames", &AnimatorCharacterModel::castSkillStateNames);
}

void AnimatorCharacterModel::OnCreate() {
    // Taken before the base creates its part, so time spent there counts towards the settling
    // period that PlayMoveAnimation measures.
    _awakenTime = Time::UnscaledNow();
    BaseRemakeCharacterModel::OnCreate();
}

const std::shared_ptr<Engine::ClipOverrides>& AnimatorCharacterModel::CacheAnimatorController() {
    // Built once and then kept, so a later change of animatorController has no effect on this
    // model.
    if (!_controller)
        _controller = MakeController(*this, animator, animatorController);
    return _controller;
}

void AnimatorCharacterModel::SetupClips(const MovementClips& clips) {
    _clips = clips;
    for (const MovementClips::Slot& slot : MovementClips::Slots()) {
        if (clips.*slot.clip)
            CacheAnimatorController()->Set(slot.key, clips.*slot.clip);
        // The negated test also catches NaN. A weapon rate of 0 with a default of 1.5 gives 1.5;
        // with a default of 0 as well it gives 1. GetJumpAnimationDuration divides by such a rate
        // and relies on this.
        if (!(clips.*slot.rate > 0))
            _clips.*slot.rate = RateOrOne(defaultAnimations.*slot.rate);
    }
}

Engine::Animator* AnimatorCharacterModel::RunningAnimator() {
    // Fetched ahead of the checks because the last of them asks it for its machine.
    const std::shared_ptr<Engine::ClipOverrides>& controller = CacheAnimatorController();
    if (!animator || !animator->IsActiveAndEnabled() || !controller->Machine())
        return nullptr;
    // The models of a group may share an animator, and each brings its own clips.
    if (animator->Controller() != controller)
        animator->SetController(controller);
    return animator;
}

// Sprinting and walking share move type 0 with normal movement and differ only in reach and rate;
// crouching and crawling have types of their own, with their own idle rates.
AnimatorCharacterModel::Gait AnimatorCharacterModel::CurrentGait() const {
    switch (GetExtraMovementState()) {
    case ExtraMovementState::IsSprinting:
        return {2, _clips.sprintAnimSpeedRate, _clips.idleAnimSpeedRate, 0};
    case ExtraMovementState::IsWalking:
        return {0.5f, _clips.walkAnimSpeedRate, _clips.idleAnimSpeedRate, 0};
    case ExtraMovementState::IsCrouching:
        return {1, _clips.crouchMoveAnimSpeedRate, _clips.crouchIdleAnimSpeedRate, 1};
    case ExtraMovementState::IsCrawling:
        return {1, _clips.crawlMoveAnimSpeedRate, _clips.crawlIdleAnimSpeedRate, 2};
    default:
        return {1, _clips.moveAnimSpeedRate, _clips.idleAnimSpeedRate, 0};
    }
}

void AnimatorCharacterModel::PlayMoveAnimation() {
    Engine::Animator* running = RunningAnimator();
    if (!running)
        return;
    FeedMovement(*running);
    running->SetFloat(Parameters::ANIM_HURT_CLIP_MULTIPLIER, _clips.hurtAnimSpeedRate);
    running->SetFloat(Parameters::ANIM_DEAD_CLIP_MULTIPLIER, _clips.deadAnimSpeedRate);
    running->SetFloat(Parameters::ANIM_JUMP_CLIP_MULTIPLIER, _clips.jumpAnimSpeedRate);
    running->SetFloat(Parameters::ANIM_FALL_CLIP_MULTIPLIER, _clips.fallAnimSpeedRate);
    running->SetFloat(Parameters::ANIM_LANDED_CLIP_MULTIPLIER, _clips.landedAnimSpeedRate);
    running->SetFloat(Parameters::ANIM_PICKUP_CLIP_MULTIPLIER, _clips.pickupAnimSpeedRate);
    running->SetBool(Parameters::ANIM_IS_DEAD, IsDead());
    // Freezing halts the whole animator, yet the parameters above are still kept up to date.
    running->speed = IsFreezeAnimation() ? 0 : 1;
    if (!IsDead())
        return;
    ClearFlags({Parameters::ANIM_DO_ACTION, Parameters::ANIM_IS_CASTING_SKILL});
    // Jumps the current state of layer 0 to its end, so that a character who is dead when its
    // model appears is not seen falling.
    if (Time::UnscaledNow() - _awakenTime < SETTLING_SECONDS)
        running->Play(running->CurrentState(), 0, 1);
}

void AnimatorCharacterModel::FeedMovement(Engine::Animator& running) const {
    const MovementState state = GetMovementState();
    const bool isUnderWater = Has(state, MovementState::IsUnderWater);
    const Gait gait = CurrentGait();
    // Swimming scales the gait's move rate but replaces its idle rate. With a multiplier of 1.5, a
    // walk rate of 1 and a swim rate of 0.8, the clips move at 1.2.
    const float moveRate =
        MoveAnimationSpeedMultiplier() * gait.moveRate * (isUnderWater ? _clips.swimMoveAnimSpeedRate : 1);
    const float idleRate = isUnderWater ? _clips.swimIdleAnimSpeedRate : gait.idleRate;
    // A move speed multiplier of 0 therefore shows the idle pose, even while a direction is held.
    const bool isMoving = HasDirectionMovement(state) && moveRate > 0;

    // The damping has to advance by the same step as the animator, or its length would vary with
    // the frame rate.
    const float deltaTime = running.updatesWithPhysics ? Time::FIXED_DELTA_TIME : Time::DeltaTime();
    const auto feedAxis = [&](Engine::AnimationName axis, MovementState positive, MovementState negative) {
        // Sprinting forward aims for 2 and walking backward for -0.5. If both directions of an
        // axis are set, the positive one wins.
        const float value = Has(state, positive) ? gait.reach : Has(state, negative) ? -gait.reach : 0;
        running.SetFloat(axis, isMoving && !IsDead() ? value : 0, movementDampingTme, deltaTime);
    };
    feedAxis(Parameters::ANIM_MOVE_SPEED, MovementState::Forward, MovementState::Backward);
    feedAxis(Parameters::ANIM_SIDE_MOVE_SPEED, MovementState::Right, MovementState::Left);
    // Idle and move clips share this one multiplier, so it switches with isMoving.
    running.SetFloat(Parameters::ANIM_MOVE_CLIP_MULTIPLIER, isMoving ? moveRate : idleRate);
    // Under water the body never counts as grounded, even when its feet touch the bottom.
    running.SetBool(Parameters::ANIM_IS_GROUNDED, !isUnderWater && Has(state, MovementState::IsGrounded));
    running.SetBool(Parameters::ANIM_IS_UNDER_WATER, isUnderWater);
    running.SetInt(Parameters::ANIM_MOVE_TYPE, gait.moveType);
}

void AnimatorCharacterModel::PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                                 float playSpeedMultiplier) {
    // StartActionCoroutine stops the former routine without running its closing lines, so its
    // flags have to be cleared here.
    StopEverything();
    StartActionCoroutine(PlayAction(GetActionAnimation(animActionType, dataId, index), playSpeedMultiplier));
}

// Takes the action by value, so the coroutine has its own copy across the waits, even if the
// model's sets change meanwhile. Without a clip or a running animator the sound and the waits
// still happen.
Task<> AnimatorCharacterModel::PlayAction(ActionAnimation action, float playSpeedMultiplier) {
    SetIsDoingAction(true);
    PlayActionSound(action.GetRandomAudioClip());
    if (action.clip && RunningAnimator()) {
        _controller->Set(ClipNames::CLIP_ACTION, action.clip);
        animator->SetFloat(Parameters::ANIM_ACTION_CLIP_MULTIPLIER, playSpeedMultiplier);
        animator->SetBool(Parameters::ANIM_DO_ACTION, true);
        animator->SetBool(Parameters::ANIM_DO_ACTION_ALL_LAYERS, action.playClipAllLayers);
        PlayStates(actionStateNames, actionStateLayer, action.playClipAllLayers);
    }
    co_await UnscaledDelay(AtSpeed(action.GetClipLength(), playSpeedMultiplier));
    // The flags drop when the clip ends, but the model stays busy through extendDuration, which
    // keeps hits and pick-ups hidden until then.
    ClearFlags({Parameters::ANIM_DO_ACTION, Parameters::ANIM_DO_ACTION_ALL_LAYERS});
    co_await UnscaledDelay(AtSpeed(action.extendDuration, playSpeedMultiplier));
    SetIsDoingAction(false);
}

void AnimatorCharacterModel::PlaySkillCastClip(int dataId, float duration) {
    StopEverything();
    StartActionCoroutine(PlayCast(dataId, duration));
}

// Lasts as long as the caller says, whatever the clip's length: a 1 second clip in a 3 second cast
// leaves the casting flag set for 3 seconds.
Task<> AnimatorCharacterModel::PlayCast(int dataId, float duration) {
    SetIsDoingAction(true);
    if (const Engine::AnimationClip* clip = GetSkillCastClip(dataId); clip && RunningAnimator()) {
        const bool onAllLayers = IsSkillCastClipPlayingAllLayers(dataId);
        _controller->Set(ClipNames::CLIP_CAST_SKILL, clip);
        // PlayAction writes the same parameter, so after an action at speed 2 it has to be set
        // back.
        animator->SetFloat(Parameters::ANIM_ACTION_CLIP_MULTIPLIER, 1);
        animator->SetBool(Parameters::ANIM_IS_CASTING_SKILL, true);
        animator->SetBool(Parameters::ANIM_IS_CASTING_SKILL_ALL_LAYERS, onAllLayers);
        PlayStates(castSkillStateNames, castSkillStateLayer, onAllLayers);
    }
    co_await UnscaledDelay(duration);
    StopSkillCastAnimation();
}

// A charge has no length of its own and starts no coroutine. Its flag stays set until
// StopWeaponChargeAnimation clears it, directly or through StopEverything.
void AnimatorCharacterModel::PlayWeaponChargeClip(int dataId, bool isLeftHand) {
    StopEverything();
    SetIsDoingAction(true);
    if (const Engine::AnimationClip* clip = GetWeaponChargeClip(dataId, isLeftHand); clip && RunningAnimator()) {
        _controller->Set(ClipNames::CLIP_WEAPON_CHARGE, clip);
        animator->SetBool(Parameters::ANIM_IS_WEAPON_CHARGE, true);
    }
}

void AnimatorCharacterModel::StopActionAnimation() {
    ClearFlags({Parameters::ANIM_DO_ACTION, Parameters::ANIM_DO_ACTION_ALL_LAYERS});
    SetIsDoingAction(false);
}

void AnimatorCharacterModel::StopSkillCastAnimation() {
    ClearFlags({Parameters::ANIM_IS_CASTING_SKILL, Parameters::ANIM_IS_CASTING_SKILL_ALL_LAYERS});
    SetIsDoingAction(false);
}

void AnimatorCharacterModel::StopWeaponChargeAnimation() {
    ClearFlags({Parameters::ANIM_IS_WEAPON_CHARGE});
    SetIsDoingAction(false);
}

void AnimatorCharacterModel::StopEverything() {
    StopActionAnimation();
    StopSkillCastAnimation();
    StopWeaponChargeAnimation();
}

void AnimatorCharacterModel::PlayHitAnimation() {
    if (!IsDoingAction() && _clips.hurtClip)
        FireTrigger(Parameters::ANIM_HURT);
}

float AnimatorCharacterModel::GetJumpAnimationDuration() {
    // A 0.9 second clip at a rate of 1.5 lasts 0.6 seconds; without a clip the duration is 0.
    return _clips.jumpClip ? _clips.jumpClip->Length() / _clips.jumpAnimSpeedRate : 0;
}

void AnimatorCharacterModel::PlayJumpAnimation() {
    if (_clips.jumpClip)
        FireTrigger(Parameters::ANIM_JUMP);
}

void AnimatorCharacterModel::PlayPickupAnimation() {
    if (!IsDoingAction() && _clips.pickupClip)
        FireTrigger(Parameters::ANIM_PICKUP);
}

Task<> AnimatorCharacterModel::FireTrigger(Engine::AnimationName trigger) {
    // By then the movement state that goes with it has been fed.
    co_await NextFrame();
    // Looked up after the wait, since the animator may have been switched off or given another
    // model's controller in the meantime.
    if (Engine::Animator* running = RunningAnimator())
        running->SetTrigger(trigger);
}

void AnimatorCharacterModel::ClearFlags(std::initializer_list<Engine::AnimationName> flags) {
    for (const Engine::AnimationName flag : flags) {
        // Uses the animator directly rather than RunningAnimator, so flags are also cleared while
        // it is disabled, and nothing is done when there is none.
        if (animator)
            animator->SetBool(flag, false);
    }
}

void AnimatorCharacterModel::PlayStates(const std::vector<std::string>& names, int layer, bool onAllLayers) {
    for (int index = 0; index < Count(names); ++index) {
        // The position in the list is the layer. With two names and layer 0, only layer 0 plays,
        // or layers 0 and 1 when onAllLayers is set; a layer of 2 would play nothing.
        if (onAllLayers || index == layer)
            animator->Play(names[index], index);
    }
}

} // namespace Orvane
