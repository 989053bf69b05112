#pragma once

#include "engine/animation/Playhead.h"
#include "models/backends/clips/BaseRemakeCharacterModel.h"
#include "models/backends/clips/ClipNames.h"

namespace Orvane::Engine {
class ClipPlayer;
}

namespace Orvane {

/// The simplest 3D model: it cross-fades from one whole-body clip to the next. It ignores the move speed multiplier
/// and freezing.
class AnimationCharacterModel : public BaseRemakeCharacterModel {
public:
    /// The seconds over which each kind of clip fades in. The first serves casts and charges too.
    float actionClipFadeLength = 0.1f;
    float idleClipFadeLength = 0.1f;
    float moveClipFadeLength = 0.1f;
    float jumpClipFadeLength = 0.1f;
    float fallClipFadeLength = 0.1f;
    float landClipFadeLength = 0.1f;
    float hurtClipFadeLength = 0.1f;
    float deadClipFadeLength = 0.1f;
    float pickupClipFadeLength = 0.1f;
    /// When left out, the first at or below the model.
    Ref<Engine::ClipPlayer> legacyAnimation;

    static void Describe(TypeBuilder<AnimationCharacterModel>& type);

    void PlayMoveAnimation() override;
    void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                             float playSpeedMultiplier = 1) override;
    void PlaySkillCastClip(int dataId, float duration) override;
    void PlayWeaponChargeClip(int dataId, bool isLeftHand) override;
    void StopActionAnimation() override;
    void StopSkillCastAnimation() override { StopActionAnimation(); }
    void StopWeaponChargeAnimation() override { StopActionAnimation(); }
    void PlayHitAnimation() override;
    float GetJumpAnimationDuration() override;
    void PlayJumpAnimation() override;
    void PlayPickupAnimation() override;
    void PlayLandedAnimation();

protected:
    void SetupClips(const MovementClips& clips) override;

private:
    void RegisterClip(const std::string& name, Engine::AnimationClip* clip, float speed = 1);
    void CrossFadeLegacyAnimation(const std::string& clipName, float fadeLength, Engine::WrapMode wrapMode);
    void CrossFadeToIdle();
    void CrossFadeMoveAnimaton(const char* clipIdle, const ClipNames::MoveClipNames& moveClips);
    Task<> PlayAction(ActionAnimation action, float playSpeedMultiplier);
    Task<> PlayCast(int dataId, float duration);

    std::string _lastFadedLegacyClipName;
    bool _isLanded = true;
};

} // namespace Orvane
