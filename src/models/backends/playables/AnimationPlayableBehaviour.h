#pragma once

#include "models/backends/playables/StateLayer.h"

namespace Orvane {
class IShieldItem;
class IWeaponItem;
} // namespace Orvane

namespace Orvane::GameData::Model::Playables {

/// The root of a playable model's graph. It blends three layers: the body's movement, the left hand's way of carrying
/// what it holds, and one action at a time.
class AnimationPlayableBehaviour : public Engine::ScriptNode {
public:
    enum class PlayingActionState { None, Playing, Stopping, Looping };

    static constexpr size_t BASE_LAYER = 0;
    static constexpr size_t LEFT_HAND_WIELDING_LAYER = 1;
    static constexpr size_t ACTION_LAYER = 2;

    explicit AnimationPlayableBehaviour(PlayableCharacterModel& characterModel);

    const Engine::LayerNode& LayerMixer() const { return _layerMixer; }
    const StateLayer& BaseLayer() const { return _baseLayer; }
    const StateLayer& LeftHandWieldingLayer() const { return _leftHandLayer; }
    const Engine::BlendNode& BaseLayerMixer() const { return _baseLayer.Mixer(); }
    const Engine::BlendNode& LeftHandWieldingLayerMixer() const { return _leftHandLayer.Mixer(); }
    /// The clip of the action that plays or played last, made anew for each action; null before the first.
    const Engine::ClipNode* ActionLayerMixer() const { return _actionNode; }
    PlayingActionState GetPlayingActionState() const { return _actionState; }

    /// Frozen clips stand still and no new state is chosen, but fades and timers run on.
    bool IsFreeze() const { return _isFreeze; }
    void SetIsFreeze(bool isFreeze) { _isFreeze = isFreeze; }

    /// Any may be null.
    void SetEquipWeapons(const IWeaponItem* rightHand, const IWeaponItem* leftHand, const IShieldItem* leftHandShield);
    void PlayJump();
    /// Returns the seconds until it starts to fade out, or 0 for a frozen or dead model, which does not play it.
    /// A `duration` of 0 stands for the clip's length.
    float PlayAction(const ActionState& actionState, float speedRate, float duration = 0, bool loop = false);
    void StopAction();

protected:
    void PrepareFrame(float deltaTime) override;

private:
    void UpdateAction(float deltaTime);

    const PlayableCharacterModel& _characterModel;
    std::shared_ptr<const CacheData> _cache;
    Engine::LayerNode& _layerMixer;
    StateLayer _baseLayer;
    StateLayer _leftHandLayer;
    bool _isFreeze = false;
    float _moveAnimationSpeedMultiplier = 1;

    PlayingActionState _actionState = PlayingActionState::None;
    Engine::ClipNode* _actionNode = nullptr;
    float _actionClipSpeed = 1;
    float _actionTransitionDuration = 0;
    float _actionClipLength = 0;
    float _actionPlayElapsed = 0;
};

} // namespace Orvane::GameData::Model::Playables
