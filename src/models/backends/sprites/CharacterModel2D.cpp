/*
 * Animates a character by putting a clip's frames on a sprite renderer one after another. Clips
 * are started through Play, which only records the clip and when its first frame is due; Update
 * then shows the frames. PlayMoveAnimation chooses between death, idling and the gaits, but stands
 * back while PlayHeld runs an action or a cast. The two share `_playingAction`, which blocks
 * locomotion, and `_transitionToMoveAnim`, which delays it a little longer.
 */
#include "models/backends/sprites/CharacterModel2D.h"

#include "engine/graphics/SpriteView.h"
#include "models/backends/sprites/AnimationClip2D.h"

namespace Orvane {
namespace {

// In seconds. A clip that is replaced sooner than this never shows a frame.
constexpr double FIRST_FRAME_DELAY = 0.025;
/// Keeps a run of attacks from flickering into a step between two of them.
constexpr float PAUSE_AFTER_ACTION = 0.25f;

// Gives a gait the move clips for the straight directions it lacks. Diagonals are left empty on
// purpose of lookup: GetClipByDirection then takes the gait's own `down` or `up`, so a sprint
// without `downLeft` shows its `down` and not the move's `downLeft`. A gait that is absent stays
// absent, and GaitOrMove handles it.
void FillStraightClips(std::optional<CharacterAnimation2D>& gait, const CharacterAnimation2D& move) {
    if (!gait)
        return;
    for (const auto direction : {&CharacterAnimation2D::down, &CharacterAnimation2D::up, &CharacterAnimation2D::left,
                                 &CharacterAnimation2D::right}) {
        if (!(*gait.*direction))
            *gait.*direction = move.*direction;
    }
}

} // namespace

void CharacterModel2D::Describe(TypeBuilder<CharacterModel2D>& type) {
    type.Base<BaseCharacterModel2DOf>();
    type.Field("spriteRenderer", &CharacterModel2D::spriteRenderer);
    type.Field("sprintAnimation2D", &CharacterModel2D::sprintAnimation2D);
    type.Field("walkAnimation2D", &CharacterModel2D::walkAnimation2D);
    type.Field("sampleAnimation", &CharacterModel2D::sampleAnimation);
    type.Field("sampleDirection", &CharacterModel2D::sampleDirection);
}

void CharacterModel2D::OnCreate() {
    FillStraightClips(sprintAnimation2D, moveAnimation2D);
    FillStraightClips(walkAnimation2D, moveAnimation2D);
    BaseCharacterModel::OnCreate();
}

void CharacterModel2D::Play(const CharacterAnimation2D* animation, DirectionType2D directionType) {
    if (animation)
        Play(animation->GetClipByDirection(directionType));
}

void CharacterModel2D::Play(const AnimationClip2D* anim) {
    // Asking for the clip that is already current changes nothing, which lets PlayMoveAnimation
    // ask again and again without sending it back to its first frame. A null clip leaves the
    // current one in place.
    if (!anim || anim == _playingAnim)
        return;
    _playingAnim = anim;
    // Update advances before it shows a frame, so -1 makes frame 0 the first.
    _currentFrame = -1;
    _playing = true;
    _nextFrameTime = Time::UnscaledNow() + FIRST_FRAME_DELAY;
    if (spriteRenderer) {
        spriteRenderer->flipX = anim->flipX;
        spriteRenderer->flipY = anim->flipY;
    }
}

void CharacterModel2D::Update() {
    if (!spriteRenderer || !_playingAnim)
        return;
    if (!_playing) {
        _nextFrameTime += Time::DeltaTime();
        return;
    }
    if (Time::UnscaledNow() < _nextFrameTime)
        return;

    const std::vector<Engine::Sprite*>& frames = _playingAnim->frames;
    // With 4 frames, index 3 is the last: a clip that does not loop stops there and its sprite
    // stays, while a looping one goes on to (3 + 1) % 4 = 0. An empty clip has to stop even if it
    // loops, because the next line would take a remainder by 0.
    if (_currentFrame + 1 >= Count(frames) && (!_playingAnim->loop || frames.empty()))
        return Stop();
    _currentFrame = (_currentFrame + 1) % Count(frames);
    spriteRenderer->sprite = frames[_currentFrame];
    // Counted from now and not from the time that was due, so a late frame shifts those after it
    // and none is skipped. At 5 frames per second the next is due in 0.2 seconds.
    _nextFrameTime = Time::UnscaledNow() + 1 / _playingAnim->framesPerSec;
}

void CharacterModel2D::UpdateSample() {
    // `sampleAnimation` is used as an index into this array, so the order here must match its
    // enumerators. Null entries are ignored by Play.
    const CharacterAnimation2D* const samples[] = {
        &idleAnimation2D,
        &moveAnimation2D,
        &GaitOrMove(sprintAnimation2D),
        &GaitOrMove(walkAnimation2D),
        &deadAnimation2D,
        defaultAttackAnimation2D ? &*defaultAttackAnimation2D : nullptr,
        defaultSkillCastAnimation2D ? &*defaultSkillCastAnimation2D : nullptr,
    };
    if (const int index = static_cast<int>(sampleAnimation); HasIndex(samples, index))
        Play(samples[index], sampleDirection);
}

void CharacterModel2D::PlayMoveAnimation() {
    if (IsDead()) {
        Play(&deadAnimation2D, GetDirectionType2D());
        // Death breaks through a held action. The 0 also keeps locomotion from replacing the death
        // clip: the check below still finds it at or above 0 and only subtracts, and the next call
        // for a dead character sets it to 0 again.
        _playingAction = false;
        _transitionToMoveAnim = 0;
    }
    if (_playingAction)
        return;
    // Counts down the pause after an action, and the call that takes it below 0 still plays
    // nothing. With steps of 0.1 seconds, 0.25 goes to 0.15, 0.05 and -0.05, and the fourth call
    // starts a locomotion clip.
    if (_transitionToMoveAnim >= 0)
        _transitionToMoveAnim -= Time::DeltaTime();
    else
        Play(&ChooseLocomotion(), GetDirectionType2D());
}

const CharacterAnimation2D& CharacterModel2D::GaitOrMove(const std::optional<CharacterAnimation2D>& gait) const {
    return gait ? *gait : moveAnimation2D;
}

const CharacterAnimation2D& CharacterModel2D::ChooseLocomotion() const {
    // Without directional movement the walking and sprinting states do not matter.
    if (!HasDirectionMovement(GetMovementState()))
        return idleAnimation2D;
    if (GetExtraMovementState() == ExtraMovementState::IsWalking)
        return GaitOrMove(walkAnimation2D);
    return GetExtraMovementState() == ExtraMovementState::IsSprinting ? GaitOrMove(sprintAnimation2D) : moveAnimation2D;
}

void CharacterModel2D::PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                           float playSpeedMultiplier) {
    const ActionAnimation2D* action = GetActionAnimation(animActionType, dataId);
    const AnimationClip2D* clip = action ? action->GetClipByDirection(GetDirectionType2D()) : nullptr;
    if (!clip)
        return StopActionAnimation();
    PlayActionSound(action->GetRandomAudioClip());
    // The idle time after the clip goes through the same speed change as the clip's own time, so
    // both parts of the hold scale together.
    PlayHeld(clip, AtSpeed(clip->Length(), playSpeedMultiplier), AtSpeed(action->extraDuration, playSpeedMultiplier));
}

void CharacterModel2D::PlaySkillCastClip(int dataId, float duration) {
    const CharacterAnimation2D* animation = GetSkillCastAnimation(dataId);
    const AnimationClip2D* clip = animation ? animation->GetClipByDirection(GetDirectionType2D()) : nullptr;
    if (!clip)
        return StopSkillCastAnimation();
    // The caller's duration decides how long the cast is held, whatever the clip's length: a
    // shorter clip repeats if it loops, or else rests on its last frame.
    PlayHeld(clip, duration, 0);
}

Task<> CharacterModel2D::PlayHeld(const AnimationClip2D* clip, float seconds, float idleSeconds) {
    // From here on PlayMoveAnimation leaves a living character's clip alone, until the flag is
    // cleared at the end.
    _playingAction = true;
    Play(clip);
    co_await UnscaledDelay(seconds);
    // Idling for a frame would make a character who has died meanwhile die again.
    if (!IsDead())
        Play(&idleAnimation2D, GetDirectionType2D());
    // The action still counts as playing during this wait, so the character idles even if it is
    // already moving.
    if (idleSeconds > 0)
        co_await UnscaledDelay(idleSeconds);
    // The pause does not run down while `_playingAction` is set, so all of it is still to come
    // when the flag is cleared.
    _transitionToMoveAnim = PAUSE_AFTER_ACTION;
    _playingAction = false;
}

} // namespace Orvane
