#pragma once

#include "engine/animation/states/AnimationName.h"
#include "models/backends/sprites/BaseCharacterModel2DOf.h"

namespace Orvane::Engine {
class ClipOverrides;
class StateMachine;
} // namespace Orvane::Engine

namespace Orvane {

/// Animates a sprite through an authored state machine, which picks a clip by "DirectionX" and "DirectionY".
/// "animation/character-2d" is such a machine. The keys of the clips join a family and a direction: "__IdleDown",
/// "__SprintUpLeft".
class AnimatorCharacterModel2D : public BaseCharacterModel2DOf<Engine::AnimationClip> {
public:
    /// With four directions, a character who moves diagonally faces up or down.
    enum class AnimatorControllerType { FourDirections, EightDirections, Custom };

    static constexpr std::string_view CLIP_IDLE = "__Idle";
    static constexpr std::string_view CLIP_MOVE = "__Move";
    static constexpr std::string_view CLIP_SPRINT = "__Sprint";
    static constexpr std::string_view CLIP_DEAD = "__Dead";
    static constexpr std::string_view CLIP_ACTION = "__Action";
    static constexpr std::string_view CLIP_CAST_SKILL = "__CastSkill";

    /// For sprinting.
    AnimatorCharacterAnimation2D runAnimation2D;
    AnimatorControllerType controllerType = AnimatorControllerType::FourDirections;
    /// When left out, the first at or below the model.
    Ref<Engine::Animator> animator;
    /// When left out, the animator's own.
    Engine::StateMachine* animatorController = nullptr;
    /// States of the first layer.
    std::string actionStateName = "Action";
    std::string castSkillStateName = "CastSkill";

    static void Describe(TypeBuilder<AnimatorCharacterModel2D>& type);

    const std::shared_ptr<Engine::ClipOverrides>& CacheAnimatorController();

    void SetDefaultAnimations() override;
    void PlayMoveAnimation() override;
    void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                             float playSpeedMultiplier = 1) override;
    void PlaySkillCastClip(int dataId, float duration) override;
    void StopActionAnimation() override;
    void StopSkillCastAnimation() override;

protected:
    void OnCreate() override;

private:
    /// The animator, running this model's clips; null while its object is inactive.
    Engine::Animator* RunningAnimator();
    void SetClips(std::string_view family, const AnimatorCharacterAnimation2D& animation);
    void SnapDiagonal();
    void StopEverything();
    /// Plays a state, and keeps its flag set for a while.
    Task<> HoldState(std::string stateName, Engine::AnimationName flag, float seconds);

    std::shared_ptr<Engine::ClipOverrides> _controller;
    Task<> _actionCoroutine;
    double _awakenTime = 0;
};

} // namespace Orvane
