/*
 * Builds the three-layer mixer of a playable model and updates it in PrepareFrame. SetEquipWeapons
 * and PlayJump pass requests on to the two state layers, while PlayAction puts a fresh clip on the
 * action layer and sets the times that UpdateAction works with. An action goes from Playing or
 * Looping to Stopping and then to None, driven by its elapsed time, by StopAction or by death.
 */
#include "models/backends/playables/AnimationPlayableBehaviour.h"

#include "engine/animation/AnimationClip.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "models/backends/playables/PlayableCharacterModel.h"

namespace Orvane::GameData::Model::Playables {
namespace {

// A missing weapon and a weapon without a type give the same result, so callers need to check for
// neither.
std::string WeaponTypeIdOf(const IWeaponItem* weapon) {
    return weapon && weapon->GetWeaponType() ? weapon->GetWeaponType()->Id() : "";
}

} // namespace

// The state layers are built from the cache and the mixer, so both members have to be declared
// before them in the class.
AnimationPlayableBehaviour::AnimationPlayableBehaviour(PlayableCharacterModel& characterModel)
    : _characterModel(characterModel),
      _cache(CacheAnimationsManager::SetAndGet<CacheData>(characterModel.Id(), characterModel)),
      _layerMixer(Connect(std::make_unique<Engine::LayerNode>(ACTION_LAYER + 1))),
      _baseLayer(characterModel, _cache->BaseStates(), _layerMixer, BASE_LAYER),
      _leftHandLayer(characterModel, _cache->LeftHandWieldingStates(), _layerMixer, LEFT_HAND_WIELDING_LAYER) {
    _layerMixer.layers[LEFT_HAND_WIELDING_LAYER].blend.weight = 0;
    _layerMixer.layers[ACTION_LAYER].blend.weight = 0;
}

void AnimationPlayableBehaviour::SetEquipWeapons(const IWeaponItem* rightHand, const IWeaponItem* leftHand,
                                                 const IShieldItem* leftHandShield) {
    _baseLayer.SetWeaponTypeId(WeaponTypeIdOf(rightHand));
    // A shield takes precedence over a left-hand weapon and goes by a fixed id, the one under
    // which CacheData files the shield animations.
    _leftHandLayer.SetWeaponTypeId(leftHandShield ? std::string(SHILED_WEAPON_TYPE_ID) : WeaponTypeIdOf(leftHand));
}

void AnimationPlayableBehaviour::PlayJump() {
    _baseLayer.PlayJump();
    _leftHandLayer.PlayJump();
}

float AnimationPlayableBehaviour::PlayAction(const ActionState& actionState, float speedRate, float duration,
                                             bool loop) {
    if (_isFreeze || _characterModel.IsDead())
        return 0;
    // A given duration may outlast the clip, so the clip then loops and the timer ends the action.
    const bool repeats = loop || duration > 0;
    _actionNode = &_layerMixer.Connect(
        ACTION_LAYER, std::make_unique<Engine::ClipNode>(actionState.clip,
                                                         repeats ? Engine::WrapMode::Loop : Engine::WrapMode::Once));
    // The weight restarts at 0 even when this action replaces a running one: the new clip fades in
    // from nothing, with no cross-fade from the old.
    _layerMixer.layers[ACTION_LAYER].blend = {
        .weight = 0,
        .mask = actionState.avatarMask ? actionState.avatarMask : _characterModel.actionAvatarMask,
        .isAdditive = actionState.isAdditive,
    };
    _actionState = loop ? PlayingActionState::Looping : PlayingActionState::Playing;
    _actionPlayElapsed = 0;
    _actionClipSpeed = RateOrOne(actionState.animSpeedRate) * speedRate;
    // Written as a negation so that NaN ends up here along with zero and negative speeds.
    if (!(_actionClipSpeed > 0)) {
        // It would never get anywhere, so it ends with the next evaluation.
        _actionState = PlayingActionState::Stopping;
        _actionTransitionDuration = 0;
        return 0;
    }

    if (!(duration > 0))
        duration = actionState.clip ? actionState.clip->Length() : 0;
    _actionTransitionDuration = _characterModel.TransitionDurationOf(actionState) / _actionClipSpeed;
    // With rates of 1.5 and 2 the clip speed is 3, so a duration of 6 seconds ends after 2. A
    // looping action gets a length too, but UpdateAction does not check it.
    return _actionClipLength = duration / _actionClipSpeed;
}

void AnimationPlayableBehaviour::StopAction() {
    if (_actionState != PlayingActionState::None)
        _actionState = PlayingActionState::Stopping;
}

void AnimationPlayableBehaviour::PrepareFrame(float deltaTime) {
    const float multiplier = _characterModel.MoveAnimationSpeedMultiplier();
    // The stored value moves only when the difference counts, so small drifts add up against it
    // instead of being lost.
    const bool isNewSpeed = !Math::Approximately(multiplier, _moveAnimationSpeedMultiplier);
    if (isNewSpeed)
        _moveAnimationSpeedMultiplier = multiplier;

    // A model that is dead while still settling jumps to the end of its state, and its wielding
    // layer is muted.
    const bool arrivedDead = _characterModel.IsDead() && _characterModel.IsSettling();
    for (StateLayer* layer : {&_baseLayer, &_leftHandLayer}) {
        if (isNewSpeed)
            layer->ForcePlay();
        if (!_isFreeze)
            layer->PrepareForNewState();
        if (arrivedDead)
            layer->SkipToEnd();
        else
            layer->UpdateState(deltaTime, _isFreeze);
    }
    const bool isWielding = !arrivedDead && !_leftHandLayer.WeaponTypeId().empty();
    _layerMixer.layers[LEFT_HAND_WIELDING_LAYER].blend.weight = isWielding ? 1 : 0;
    UpdateAction(deltaTime);
}

void AnimationPlayableBehaviour::UpdateAction(float deltaTime) {
    if (_actionState == PlayingActionState::None)
        return;
    // Death ends looping actions too, which no timer would.
    if (_characterModel.IsDead())
        StopAction();
    _actionNode->speed = _isFreeze ? 0 : _actionClipSpeed;
    _actionPlayElapsed += deltaTime;

    Engine::LayerNode::Layer& layer = _layerMixer.layers[ACTION_LAYER];
    const float step = FadeStep(deltaTime, _actionTransitionDuration);
    layer.blend.weight =
        Math::Clamp01(layer.blend.weight + (_actionState == PlayingActionState::Stopping ? -step : step));
    // Fading out starts from the current weight, so an action cut short while fading in leaves
    // from there. The layer owns the node, so the raw pointer is cleared along with it.
    if (layer.blend.weight <= 0) {
        _actionState = PlayingActionState::None;
        _actionNode = nullptr;
        layer.node.reset();
    } else if (_actionState == PlayingActionState::Playing && _actionPlayElapsed >= _actionClipLength) {
        _actionState = PlayingActionState::Stopping;
    }
}

} // namespace Orvane::GameData::Model::Playables
