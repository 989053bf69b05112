#pragma once

#include "models/backends/sprites/BaseCharacterModel2DOf.h"

namespace Orvane::Engine {
class SpriteView;
}

namespace Orvane {

/// The simplest 2D model: it steps one sprite view through one clip at a time. Hits, jumps, pick-ups and charges
/// show nothing.
class CharacterModel2D : public BaseCharacterModel2DOf<AnimationClip2D> {
public:
    enum class SampleAnimation { Idle, Move, Sprint, Walk, Dead, DefaultAttack, DefaultSkillCast };

    Ref<Engine::SpriteView> spriteRenderer;
    /// The move animation stands in for these, or for whichever of their four straight directions is missing.
    std::optional<CharacterAnimation2D> sprintAnimation2D;
    std::optional<CharacterAnimation2D> walkAnimation2D;
    /// What UpdateSample shows.
    SampleAnimation sampleAnimation = SampleAnimation::Idle;
    DirectionType2D sampleDirection = DirectionType2D::Down;

    static void Describe(TypeBuilder<CharacterModel2D>& type);

    const AnimationClip2D* PlayingAnim() const { return _playingAnim; }
    /// These ignore null, and do not restart the clip that is playing.
    void Play(const CharacterAnimation2D* animation, DirectionType2D directionType);
    void Play(const AnimationClip2D* anim);
    /// The frame that is showing stays.
    void Stop() { _playing = false; }
    void Resume() { _playing = true; }
    /// For a preview in an authoring tool.
    void UpdateSample();

    void PlayMoveAnimation() override;
    void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                             float playSpeedMultiplier = 1) override;
    void PlaySkillCastClip(int dataId, float duration) override;
    void StopActionAnimation() override { _playingAction = false; }
    void StopSkillCastAnimation() override { _playingAction = false; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    const CharacterAnimation2D& GaitOrMove(const std::optional<CharacterAnimation2D>& gait) const;
    const CharacterAnimation2D& ChooseLocomotion() const;
    /// Holds the clip, then the idle animation, and then lets locomotion resume.
    Task<> PlayHeld(const AnimationClip2D* clip, float seconds, float idleSeconds);

    const AnimationClip2D* _playingAnim = nullptr;
    /// -1 right after a clip has started.
    int _currentFrame = 0;
    double _nextFrameTime = 0;
    bool _playing = false;
    bool _playingAction = false;
    /// Locomotion waits until this has run below zero.
    float _transitionToMoveAnim = 0;
};

} // namespace Orvane
