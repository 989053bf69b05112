/*
 * Drives a 2D character through a state machine by swapping clips under fixed keys and setting the
 * animator's parameters. The default clips are put in by SetDefaultAnimations, while an action or
 * a cast replaces its own family of clips just before its state is played. HoldState then keeps
 * the matching flag up for the length of the action, and its task is kept in `_actionCoroutine` so
 * that the next action, cast or death can cut it short. The play methods go through
 * RunningAnimator first and do nothing to the animator when it gives null.
 */
#include "models/backends/sprites/AnimatorCharacterModel2D.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "models/backends/AnimatorParameters.h"
#include "models/backends/MakeController.h"

namespace Orvane {

void AnimatorCharacterModel2D::Describe(TypeBuilder<AnimatorCharacterModel2D>& type) {
    type.Base<BaseCharacterModel2DOf>();
    type.Field("runAnimation2D", &AnimatorCharacterModel2D::runAnimation2D);
    type.Field("controllerType", &AnimatorCharacterModel2D::controllerType);
    type.Field("animator", &AnimatorCharacterModel2D::animator);
    type.Field("animatorController", &AnimatorCharacterModel2D::animatorController);
    type.Field("actionStateName", &AnimatorCharacterModel2D::actionStateName);
    type.Field("castSkillStateName", &AnimatorCharacterModel2D::castSkillStateName);
}

void AnimatorCharacterModel2D::OnCreate() {
    // Taken before the base's OnCreate, so that anything started from there already measures from
    // the real creation time and not from 0.
    _awakenTime = Time::UnscaledNow();
    BaseCharacterModel::OnCreate();
}

const std::shared_ptr<Engine::ClipOverrides>& AnimatorCharacterModel2D::CacheAnimatorController() {
    // Made on first use and then kept, because the clips set so far live in this one object;
    // making a new one would lose them.
    if (!_controller)
        _controller = MakeController(*this, animator, animatorController);
    return _controller;
}

Engine::Animator* AnimatorCharacterModel2D::RunningAnimator() {
    // Comes before the check of `animator`, because MakeController is handed that reference too
    // and content may leave it out.
    const std::shared_ptr<Engine::ClipOverrides>& controller = CacheAnimatorController();
    if (!animator || !animator->Owner().IsActive())
        return nullptr;
    animator->SetController(controller);
    return animator;
}

void AnimatorCharacterModel2D::SetClips(std::string_view family, const AnimatorCharacterAnimation2D& animation) {
    const std::pair<std::string_view, const Engine::AnimationClip*> clips[] = {
        {"Down", animation.down},         {"Up", animation.up},
        {"Left", animation.left},         {"Right", animation.right},
        {"DownLeft", animation.downLeft}, {"DownRight", animation.downRight},
        {"UpLeft", animation.upLeft},     {"UpRight", animation.upRight},
    };
    for (const auto& [direction, clip] : clips)
        CacheAnimatorController()->Set(std::string(family).append(direction), clip);
}

void AnimatorCharacterModel2D::SetDefaultAnimations() {
    SetClips(CLIP_IDLE, idleAnimation2D);
    SetClips(CLIP_MOVE, moveAnimation2D);
    SetClips(CLIP_SPRINT, runAnimation2D);
    SetClips(CLIP_DEAD, deadAnimation2D);
    BaseCharacterModel::SetDefaultAnimations();
}

void AnimatorCharacterModel2D::SnapDiagonal() {
    constexpr float DIAGONAL_TOLERANCE = 0.01f;
    const Vector2 direction = Direction2D();
    // Compares only the sizes of the two parts, so all four diagonals match. For example, (0.707,
    // -0.707) differs by 0 and becomes (0, -1), facing down, while (0.8, 0.6) differs by 0.2 and
    // is left alone.
    if (std::abs(std::abs(direction.x) - std::abs(direction.y)) < DIAGONAL_TOLERANCE)
        SetDirection2D(Math::Normalize(Vector2(0, direction.y)));
}

void AnimatorCharacterModel2D::PlayMoveAnimation() {
    using namespace AnimatorParameters;
    Engine::Animator* running = RunningAnimator();
    if (!running)
        return;
    if (controllerType == AnimatorControllerType::FourDirections)
        SnapDiagonal();

    const float gait = GetExtraMovementState() == ExtraMovementState::IsSprinting ? 2 : 1;
    // The speed parameter takes one of three values: 0 when dead or not moving in a direction, 1
    // when moving, 2 when sprinting. The state machine's thresholds have to fit these.
    running->SetFloat(ANIM_MOVE_SPEED, !IsDead() && HasDirectionMovement(GetMovementState()) ? gait : 0);
    running->SetFloat(ANIM_MOVE_CLIP_MULTIPLIER, MoveAnimationSpeedMultiplier());
    running->SetFloat(ANIM_DIRECTION_X, Direction2D().x);
    running->SetFloat(ANIM_DIRECTION_Y, Direction2D().y);
    running->SetBool(ANIM_IS_DEAD, IsDead());
    if (!IsDead())
        return;
    // Death ends an action or a cast that is still held, so that its flag does not stay up beside
    // the dead one.
    StopEverything();
    // Concerns only a character who is already dead within SETTLING_SECONDS of the model's
    // creation, in unscaled time. Later deaths are left to the state machine.
    if (Time::UnscaledNow() - _awakenTime < SETTLING_SECONDS)
        running->Play(running->CurrentState(), 0, 1);
}

void AnimatorCharacterModel2D::PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                                   float playSpeedMultiplier) {
    // Runs before the lookup, so the previous action ends even when the new one has no animation.
    StopEverything();
    const AnimatorActionAnimation2D* action = GetActionAnimation(animActionType, dataId);
    if (!action || !RunningAnimator())
        return;
    // Every action shares the same eight keys and one state, so the clips have to be in place
    // before HoldState plays it.
    SetClips(CLIP_ACTION, *action);
    PlayActionSound(action->GetRandomAudioClip());
    animator->SetFloat(AnimatorParameters::ANIM_ACTION_CLIP_MULTIPLIER, playSpeedMultiplier);
    const Engine::AnimationClip* clip = action->GetClipByDirection(GetDirectionType2D());
    // Holds the flag for the clip's own time at this speed; `extraDuration` is not part of it,
    // though GetActionTiming does count it. Without a clip for this direction the length is taken
    // as 0.
    _actionCoroutine = HoldState(actionStateName, AnimatorParameters::ANIM_DO_ACTION,
                                 AtSpeed(clip ? clip->Length() : 0, playSpeedMultiplier));
}

void AnimatorCharacterModel2D::PlaySkillCastClip(int dataId, float duration) {
    StopEverything();
    const AnimatorCharacterAnimation2D* animation = GetSkillCastAnimation(dataId);
    if (!animation || !RunningAnimator())
        return;
    SetClips(CLIP_CAST_SKILL, *animation);
    _actionCoroutine = HoldState(castSkillStateName, AnimatorParameters::ANIM_IS_CASTING_SKILL, duration);
}

// The state's name is taken by value because the coroutine keeps its parameters across the wait,
// when a reference to the caller's string might dangle. The first two steps use `animator`
// unchecked, so callers must have got it from RunningAnimator.
Task<> AnimatorCharacterModel2D::HoldState(std::string stateName, Engine::AnimationName flag, float seconds) {
    animator->SetBool(flag, true);
    animator->Play(stateName);
    co_await UnscaledDelay(seconds);
    // Checked again because the animator may have gone away during the wait.
    if (animator)
        animator->SetBool(flag, false);
}

void AnimatorCharacterModel2D::StopActionAnimation() {
    // Only lowers the flag; a HoldState that is still waiting goes on until StopEverything ends
    // it.
    if (animator)
        animator->SetBool(AnimatorParameters::ANIM_DO_ACTION, false);
}

void AnimatorCharacterModel2D::StopSkillCastAnimation() {
    if (animator)
        animator->SetBool(AnimatorParameters::ANIM_IS_CASTING_SKILL, false);
}

void AnimatorCharacterModel2D::StopEverything() {
    // An old HoldState left waiting would lower the flag of its successor: if a one-second action
    // is replaced after 0.6 seconds, the new one would lose its flag 0.4 seconds in.
    _actionCoroutine.Stop();
    StopActionAnimation();
    StopSkillCastAnimation();
}

} // namespace Orvane
