#pragma once

#include "engine/animation/states/AnimationName.h"
#include "models/backends/clips/BaseRemakeCharacterModel.h"

namespace Orvane::Engine {
class ClipOverrides;
class StateMachine;
} // namespace Orvane::Engine

namespace Orvane {

/// Animates through an authored state machine, to which it hands its clips by key (ClipNames) and its state as
/// parameters (AnimatorParameters). "animation/character" is such a machine.
class AnimatorCharacterModel : public BaseRemakeCharacterModel, public IModelWithAnimator {
public:
    /// Seconds over which the movement parameters follow a change of direction.
    float movementDampingTme = 0.1f;
    /// When left out, the first at or below the model.
    Ref<Engine::Animator> animator;
    /// When left out, the animator's own.
    Engine::StateMachine* animatorController = nullptr;
    /// The layer of an action that does not play on all of them.
    int actionStateLayer = 0;
    /// One for each layer; a layer beyond the list is left alone.
    std::vector<std::string> actionStateNames{"Action", "Action"};
    int castSkillStateLayer = 0;
    std::vector<std::string> castSkillStateNames{"CastSkill", "CastSkill"};

    static void Describe(TypeBuilder<AnimatorCharacterModel>& type);

    Engine::Animator* GetAnimator() const override { return animator; }
    const std::shared_ptr<Engine::ClipOverrides>& CacheAnimatorController();

    void PlayMoveAnimation() override;
    void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                             float playSpeedMultiplier = 1) override;
    void PlaySkillCastClip(int dataId, float duration) override;
    void PlayWeaponChargeClip(int dataId, bool isLeftHand) override;
    void StopActionAnimation() override;
    void StopSkillCastAnimation() override;
    void StopWeaponChargeAnimation() override;
    void PlayHitAnimation() override;
    float GetJumpAnimationDuration() override;
    void PlayJumpAnimation() override;
    void PlayPickupAnimation() override;

protected:
    void OnCreate() override;
    void SetupClips(const MovementClips& clips) override;

private:
    /// How fast and in which stance the body moves.
    struct Gait {
        /// Where in the blend its clips lie.
        float reach = 1;
        float moveRate = 1;
        float idleRate = 1;
        int moveType = 0;
    };

    /// The animator, running this model's clips; null while it is off or has no machine.
    Engine::Animator* RunningAnimator();
    Gait CurrentGait() const;
    void FeedMovement(Engine::Animator& running) const;
    void ClearFlags(std::initializer_list<Engine::AnimationName> flags);
    void PlayStates(const std::vector<std::string>& names, int layer, bool onAllLayers);
    void StopEverything();
    Task<> PlayAction(ActionAnimation action, float playSpeedMultiplier);
    Task<> PlayCast(int dataId, float duration);
    Task<> FireTrigger(Engine::AnimationName trigger);

    std::shared_ptr<Engine::ClipOverrides> _controller;
    /// The clips and rates in force, every rate above 0.
    MovementClips _clips;
    double _awakenTime = 0;
};

} // namespace Orvane
