/*
 * Drives a character from a ClipPlayer, where each clip is registered under a fixed name and
 * started by cross-fade. SetupClips fills in the movement clips, PlayMoveAnimation picks among
 * them by the character's state, and actions register their clip just before playing it. The
 * starts all pass through CrossFadeLegacyAnimation, which drops requests that would change
 * nothing. The doing-action flag keeps hurt and pickup clips from cutting into an action.
 */
#include "models/backends/clips/AnimationCharacterModel.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"

namespace Orvane {

using Engine::WrapMode;

void AnimationCharacterModel::Describe(TypeBuilder<AnimationCharacterModel>& type) {
    type.Base<BaseRemakeCharacterModel>();
    type.Field("actionClipFadeLength", &AnimationCharacterModel::actionClipFadeLength);
    type.Field("idleClipFadeLength", &AnimationCharacterModel::idleClipFadeLength);
    type.Field("moveClipFadeLength", &AnimationCharacterModel::moveClipFadeLength);
    type.Field("jumpClipFadeLength", &AnimationCharacterModel::jumpClipFadeLength);
    type.Field("fallClipFadeLength", &AnimationCharacterModel::fallClipFadeLength);
    type.Field("landClipFadeLength", &AnimationCharacterModel::landClipFadeLength);
    type.Field("hurtClipFadeLength", &AnimationCharacterModel::hurtClipFadeLength);
    type.Field("deadClipFadeLength", &AnimationCharacterModel::deadClipFadeLength);
    type.Field("pickupClipFadeLength", &AnimationCharacterModel::pickupClipFadeLength);
    type.Field("legacyAnimation", &AnimationCharacterModel::legacyAnimation);
}

void AnimationCharacterModel::SetupClips(const MovementClips& clips) {
    if (!legacyAnimation)
        legacyAnimation = FindInChildren<Engine::ClipPlayer>(Inactive::Include);
    // Made once: most of the names are too long to be kept without memory of their own.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        for (const MovementClips::Slot& slot : MovementClips::Slots())
            names.emplace_back(slot.key);
        return names;
    }();
    const std::span<const MovementClips::Slot> slots = MovementClips::Slots();
    // The keys were built from Slots() in the same order, so one index fits both lists. Empty
    // slots are passed on too, which removes a clip left there by an earlier set.
    for (size_t index = 0; index < slots.size(); ++index)
        RegisterClip(keys[index], clips.*slots[index].clip, RateOrOne(clips.*slots[index].rate));
    CrossFadeLegacyAnimation(ClipNames::CLIP_IDLE, 0, WrapMode::Loop);
}

// A null clip means removal, so that a later request for the name finds nothing instead of a stale
// clip. The speed belongs to the name and is therefore set after the clip is added.
void AnimationCharacterModel::RegisterClip(const std::string& name, Engine::AnimationClip* clip, float speed) {
    if (!legacyAnimation)
        return;
    if (!clip)
        return legacyAnimation->RemoveClip(name);
    legacyAnimation->AddClip(name, *clip);
    legacyAnimation->SetSpeed(name, speed);
}

void AnimationCharacterModel::CrossFadeLegacyAnimation(const std::string& clipName, float fadeLength,
                                                       WrapMode wrapMode) {
    // Most calls ask for what plays already, which is the cheaper question.
    if (!legacyAnimation || legacyAnimation->IsPlaying(clipName) || !legacyAnimation->FindClip(clipName))
        return;
    // A death that has played to its end is not played again.
    if (clipName == ClipNames::CLIP_DEAD && clipName == _lastFadedLegacyClipName)
        return;
    // Recorded for requests that get through, so the death check above sees the clip last started.
    // Once a revived character has faded to another clip, it can play its death again.
    _lastFadedLegacyClipName = clipName;
    // The wrap mode is a field of the player rather than of the clip, so it is set for each start;
    // otherwise a Once left by an action would carry over to a looping idle.
    legacyAnimation->wrapMode = wrapMode;
    legacyAnimation->CrossFade(clipName, fadeLength);
}

void AnimationCharacterModel::CrossFadeToIdle() {
    // An action that ends after its character has died must not raise the corpse to die again.
    if (!IsDead())
        CrossFadeLegacyAnimation(ClipNames::CLIP_IDLE, idleClipFadeLength, WrapMode::Loop);
}

// The order of the tests is the priority: death, a running action or cast, water, air, and then
// the stance on the ground.
void AnimationCharacterModel::PlayMoveAnimation() {
    using namespace ClipNames;
    if (IsDead())
        return CrossFadeLegacyAnimation(CLIP_DEAD, deadClipFadeLength, WrapMode::Once);
    // Action and cast clips keep the body until they end or are faded out, so walking during an
    // attack does not cut it short.
    if (!legacyAnimation || legacyAnimation->IsPlaying(CLIP_ACTION) || legacyAnimation->IsPlaying(CLIP_CAST_SKILL))
        return;
    if (Has(GetMovementState(), MovementState::IsUnderWater))
        return CrossFadeMoveAnimaton(CLIP_SWIM_IDLE, SWIM_MOVE_CLIPS);
    if (!Has(GetMovementState(), MovementState::IsGrounded)) {
        _isLanded = false;
        return CrossFadeLegacyAnimation(CLIP_FALL, fallClipFadeLength, WrapMode::Loop);
    }

    // exchange returns the old value while storing true, so the landing is started on the first
    // grounded pass after a fall and not on the ones that follow.
    if (!std::exchange(_isLanded, true))
        PlayLandedAnimation();
    switch (GetExtraMovementState()) {
    case ExtraMovementState::IsSprinting:
        return CrossFadeMoveAnimaton(CLIP_IDLE, SPRINT_CLIPS);
    case ExtraMovementState::IsWalking:
        return CrossFadeMoveAnimaton(CLIP_IDLE, WALK_CLIPS);
    case ExtraMovementState::IsCrouching:
        return CrossFadeMoveAnimaton(CLIP_CROUCH_IDLE, CROUCH_MOVE_CLIPS);
    case ExtraMovementState::IsCrawling:
        return CrossFadeMoveAnimaton(CLIP_CRAWL_IDLE, CRAWL_MOVE_CLIPS);
    default:
        return CrossFadeMoveAnimaton(CLIP_IDLE, MOVE_CLIPS);
    }
}

void AnimationCharacterModel::CrossFadeMoveAnimaton(const char* clipIdle, const ClipNames::MoveClipNames& moveClips) {
    using enum MovementState;
    // Binds by position, so the order of these names has to follow the order of the fields in
    // MoveClipNames.
    const auto [forward, backward, left, right, forwardLeft, forwardRight, backwardLeft, backwardRight] = moveClips;
    // Diagonals come first because a character moving forward and right also carries Forward; with
    // Forward listed earlier, the diagonal clip would never be reached.
    const std::pair<MovementState, const char*> choices[] = {
        {Forward | Right, forwardRight},
        {Forward | Left, forwardLeft},
        {Backward | Right, backwardRight},
        {Backward | Left, backwardLeft},
        {Forward, forward},
        {Backward, backward},
        {Right, right},
        {Left, left},
    };
    for (const auto& [flags, clipName] : choices) {
        // Returns even if the chosen clip is not registered. In that case the present clip goes
        // on, and idle is not tried.
        if (Has(GetMovementState(), flags))
            return CrossFadeLegacyAnimation(clipName, moveClipFadeLength, WrapMode::Loop);
    }
    CrossFadeLegacyAnimation(clipIdle, idleClipFadeLength, WrapMode::Loop);
}

void AnimationCharacterModel::PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                                  float playSpeedMultiplier) {
    StartActionCoroutine(PlayAction(GetActionAnimation(animActionType, dataId, index), playSpeedMultiplier));
}

// Takes the action by value because the coroutine outlives the call that started it; a reference
// to a temporary would dangle after the first wait.
Task<> AnimationCharacterModel::PlayAction(ActionAnimation action, float playSpeedMultiplier) {
    SetIsDoingAction(true);
    PlayActionSound(action.GetRandomAudioClip());
    if (action.clip) {
        // Actions share a single name, so each one replaces the clip of the last, and
        // PlayMoveAnimation has one name to test for.
        RegisterClip(ClipNames::CLIP_ACTION, action.clip, playSpeedMultiplier);
        CrossFadeLegacyAnimation(ClipNames::CLIP_ACTION, actionClipFadeLength, WrapMode::Once);
    }
    // Waits with or without a clip, so an action that has none still goes through its timing and
    // holds the flag.
    co_await UnscaledDelay(AtSpeed(action.GetClipLength(), playSpeedMultiplier));
    // Idle starts before the extension is waited out: the pose is released, yet the character
    // counts as busy until the flag is cleared below.
    if (action.clip)
        CrossFadeToIdle();
    co_await UnscaledDelay(AtSpeed(action.extendDuration, playSpeedMultiplier));
    SetIsDoingAction(false);
}

void AnimationCharacterModel::PlaySkillCastClip(int dataId, float duration) {
    StartActionCoroutine(PlayCast(dataId, duration));
}

// Loops the clip because the cast may last longer: a 1 s clip repeats to fill a 3 s cast. If the
// skill has no clip, the name is removed and the fade does nothing, but the flag still holds for
// the duration.
Task<> AnimationCharacterModel::PlayCast(int dataId, float duration) {
    SetIsDoingAction(true);
    RegisterClip(ClipNames::CLIP_CAST_SKILL, GetSkillCastClip(dataId));
    CrossFadeLegacyAnimation(ClipNames::CLIP_CAST_SKILL, actionClipFadeLength, WrapMode::Loop);
    co_await UnscaledDelay(duration);
    StopSkillCastAnimation();
}

// Runs no coroutine and sets no end of its own: the flag stays set until other code clears it, as
// StopActionAnimation does.
void AnimationCharacterModel::PlayWeaponChargeClip(int dataId, bool isLeftHand) {
    SetIsDoingAction(true);
    RegisterClip(ClipNames::CLIP_WEAPON_CHARGE, GetWeaponChargeClip(dataId, isLeftHand));
    CrossFadeLegacyAnimation(ClipNames::CLIP_WEAPON_CHARGE, actionClipFadeLength, WrapMode::Once);
}

// The flag is cleared for a dead character too, although CrossFadeToIdle then leaves its pose
// alone.
void AnimationCharacterModel::StopActionAnimation() {
    CrossFadeToIdle();
    SetIsDoingAction(false);
}

void AnimationCharacterModel::PlayHitAnimation() {
    if (!IsDoingAction())
        CrossFadeLegacyAnimation(ClipNames::CLIP_HURT, hurtClipFadeLength, WrapMode::Once);
}

float AnimationCharacterModel::GetJumpAnimationDuration() {
    const Engine::AnimationClip* clip = legacyAnimation ? legacyAnimation->FindClip(ClipNames::CLIP_JUMP) : nullptr;
    // Playing time is length over speed: a 1.2 s clip at speed 1.5 lasts 0.8 s. Without a player
    // or a jump clip the result is 0.
    return clip ? clip->Length() / legacyAnimation->Speed(ClipNames::CLIP_JUMP) : 0;
}

// Unlike the hurt and pickup clips, a jump is not held back by a running action.
void AnimationCharacterModel::PlayJumpAnimation() {
    CrossFadeLegacyAnimation(ClipNames::CLIP_JUMP, jumpClipFadeLength, WrapMode::Once);
}

void AnimationCharacterModel::PlayPickupAnimation() {
    if (!IsDoingAction())
        CrossFadeLegacyAnimation(ClipNames::CLIP_PICKUP, pickupClipFadeLength, WrapMode::Once);
}

void AnimationCharacterModel::PlayLandedAnimation() {
    CrossFadeLegacyAnimation(ClipNames::CLIP_LANDED, landClipFadeLength, WrapMode::Once);
}

} // namespace Orvane
