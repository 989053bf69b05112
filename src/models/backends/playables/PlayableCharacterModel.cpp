/*
 * Connects the model's life cycle and its play requests to an animation graph, and looks up which
 * animation a request uses. Actions and casts run as a routine in _actionCoroutine, which sets
 * _isDoingAction and waits for the length of the animation; reactions such as hits play only while
 * that flag is clear. Lookups go from the model's own settings to those of the weapon type or
 * skill, and end at defaultAnimations. Until OnCreate has built the graph there is no behaviour,
 * and the calls that need one skip it.
 */
#include "models/backends/playables/PlayableCharacterModel.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BoneMask.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/backends/ActionChoice.h"
#include "models/backends/playables/AnimationPlayableBehaviour.h"

namespace Orvane::GameData::Model::Playables {

void PlayableCharacterModel::Describe(TypeBuilder<PlayableCharacterModel>& type) {
    type.Base<BaseCharacterModel>();
    type.Field("animator", &PlayableCharacterModel::animator);
    type.Field("skinnedMeshRenderer", &PlayableCharacterModel::skinnedMeshRenderer);
    type.Field("actionAvatarMask", &PlayableCharacterModel::actionAvatarMask);
    type.Field("transitionDuration", &PlayableCharacterModel::transitionDuration);
    type.Field("defaultAnimations", &PlayableCharacterModel::defaultAnimations);
    type.Field("weaponAnimations", &PlayableCharacterModel::weaponAnimations);
    type.Field("leftHandWeaponAnimations", &PlayableCharacterModel::leftHandWeaponAnimations);
    type.Field("leftHandShieldAnimations", &PlayableCharacterModel::leftHandShieldAnimations);
    type.Field("skillAnimations", &PlayableCharacterModel::skillAnimations);
    type.Field("customAnimations", &PlayableCharacterModel::customAnimations);
    type.Operation("PlayCustomAnimation", &PlayableCharacterModel::PlayCustomAnimation);
}

void PlayableCharacterModel::OnCreate() {
    // Creation counts as a switch to this model, so equipment that arrives while IsSettling holds
    // is shown without a holster animation.
    _switchedTime = Time::UnscaledNow();
    if (!animator)
        animator = FindInChildren<Engine::Animator>(Inactive::Include);
    CreateGraph();
    BaseCharacterModel::OnCreate();
}

void PlayableCharacterModel::CreateGraph() {
    auto behaviour = std::make_unique<AnimationPlayableBehaviour>(*this);
    // The plain pointer is taken before the move, which leaves the local one empty; from then on
    // the graph owns the object.
    _behaviour = behaviour.get();
    _graph = std::make_unique<Engine::MixerGraph>(Owner().Name() + ".PlayableCharacterModel", std::move(behaviour),
                                                  animator);
    // A seat model is given its equipment before its object is first activated.
    TakeUpWeapons(WeaponSetInHand(SelectableWeaponSets(), EquipWeaponSet(), IsWeaponsSheathed()));
}

void PlayableCharacterModel::OnStart() {
    if (IsActiveModel()) {
        SetGraphPlaying(true);
        UpdateAnimation(Time::DeltaTime());
    }
    if (BaseGameEntity* entity = CacheEntity())
        entity->onIsUpdateEntityComponentsChanged.Add(this, &PlayableCharacterModel::SetGraphPlaying);
}

void PlayableCharacterModel::OnSwitchingToAnotherModel() {
    // The next model takes its equipment from this one.
    CompletePendingChange();
    SetGraphPlaying(false);
}

void PlayableCharacterModel::SetGraphPlaying(bool isPlaying) {
    if (!_graph)
        return;
    if (isPlaying && IsActiveModel())
        _graph->Play();
    else
        _graph->Stop();
}

void PlayableCharacterModel::UpdateAnimation(float deltaTime) {
    if (_graph)
        _graph->Evaluate(deltaTime);
}

float PlayableCharacterModel::TransitionDurationOf(const AnimState& state) const {
    // Zero or less means unset: a state with 0 gets the model's own value, which is 0.1 seconds
    // unless changed.
    return state.transitionDuration > 0 ? state.transitionDuration : transitionDuration;
}

void PlayableCharacterModel::PlayMoveAnimation() {
    if (_behaviour)
        _behaviour->SetIsFreeze(IsFreezeAnimation());
}

void PlayableCharacterModel::PlayJumpAnimation() {
    if (_behaviour)
        _behaviour->PlayJump();
}

float PlayableCharacterModel::PlayOnActionLayer(const ActionState& state, float speedRate, float duration, bool loop) {
    // The result is the time that the routines wait. Without a behaviour it is 0, so an action
    // adds no animation time to its wait.
    return _behaviour ? _behaviour->PlayAction(state, speedRate, duration, loop) : 0;
}

void PlayableCharacterModel::PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                                 float playSpeedMultiplier) {
    StopActionCoroutine();
    _actionCoroutine = PlayActionRoutine(GetActionAnimation(animActionType, dataId, index), playSpeedMultiplier);
}

// The action is taken by value because the routine goes on after its caller has returned. The
// sound starts together with the animation, and the flag stays set through the extra duration as
// well.
Task<> PlayableCharacterModel::PlayActionRoutine(ActionAnimation action, float playSpeedMultiplier) {
    _isDoingAction = true;
    PlayActionSound(action.GetRandomAudioClip());
    co_await UnscaledDelay(PlayOnActionLayer(action.state, playSpeedMultiplier) +
                           AtSpeed(action.extendDuration, playSpeedMultiplier));
    _isDoingAction = false;
}

void PlayableCharacterModel::PlaySkillCastClip(int dataId, float duration) {
    StopActionCoroutine();
    _actionCoroutine = PlayCastRoutine(GetSkillCastState(dataId), duration);
}

Task<> PlayableCharacterModel::PlayCastRoutine(ActionState state, float duration) {
    _isDoingAction = true;
    co_await UnscaledDelay(PlayOnActionLayer(state, 1, duration));
    _isDoingAction = false;
}

void PlayableCharacterModel::PlayWeaponChargeClip(int dataId, bool isLeftHand) {
    // No routine is started to time this loop, so the flag has to be cleared from outside, as
    // StopWeaponChargeAnimation does.
    _isDoingAction = true;
    const auto state = isLeftHand ? &ArmedAnimations::leftHandChargeState : &ArmedAnimations::rightHandChargeState;
    PlayOnActionLayer(ChooseState(TryGetWeaponAnimations(dataId), state), 1, 0, true);
}

void PlayableCharacterModel::StopActionAnimation() {
    // The running routine is not stopped here, so a holstering that loses its animation still
    // shows the new weapons when its delay ends.
    if (_behaviour)
        _behaviour->StopAction();
    _isDoingAction = false;
}

void PlayableCharacterModel::StopActionCoroutine() {
    // The routine about to be stopped would have been the one to show this change. Completing it
    // here means that an attack begun in the middle of a holstering still has the new weapons out.
    CompletePendingChange();
    _actionCoroutine.Stop();
    _isDoingAction = false;
}

void PlayableCharacterModel::PlayHitAnimation() {
    PlayReaction(ChooseState(AnimationsOf(_equippedWeapon), &ArmedAnimations::hurtState));
}

void PlayableCharacterModel::PlayPickupAnimation() {
    PlayReaction(ChooseState(AnimationsOf(_equippedWeapon), &ArmedAnimations::pickupState));
}

void PlayableCharacterModel::PlayCustomAnimation(int id) {
    if (HasIndex(customAnimations, id))
        PlayReaction(customAnimations[id]);
}

Engine::AnimationClip* PlayableCharacterModel::GetCustomAnimationClip(int id) {
    return HasIndex(customAnimations, id) ? customAnimations[id].clip : nullptr;
}

void PlayableCharacterModel::PlayReaction(const ActionState& state) {
    // Reactions leave the flag clear, so a second hit can follow before the first has ended, and
    // an action need not wait for either.
    if (!_isDoingAction && state.clip)
        PlayOnActionLayer(state);
}

int PlayableCharacterModel::GetAttackRandomMax(int dataId, bool isLeftHand) {
    return Count(ActionChoice::Attacks(*this, dataId, isLeftHand));
}

ActionTiming PlayableCharacterModel::GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex) {
    return ActionChoice::Timing(*this, animActionType, dataId, animationIndex);
}

SkillActivateAnimationType PlayableCharacterModel::GetSkillActivateAnimationType(int dataId) {
    return ActionChoice::SkillActivationType(*this, dataId);
}

const WeaponAnimations* PlayableCharacterModel::TryGetWeaponAnimations(int dataId) {
    // A whole set is chosen here, not single states: if the model's own set lacks a hurt clip,
    // ChooseState goes to the default one, even when the weapon type's set has a hurt clip.
    if (const auto* own =
            CacheAnimationsManager::SetAndTryGetCacheWeaponAnimations(Id(), weaponAnimations, skillAnimations, dataId))
        return own;
    const WeaponType* weaponType = ValueOr(GameInstance::WeaponTypes, dataId);
    const auto* settings = weaponType ? &weaponType->playableCharacterModelSettings : nullptr;
    return settings && settings->applyWeaponAnimations ? &settings->weaponAnimations : nullptr;
}

const SkillAnimations* PlayableCharacterModel::TryGetSkillAnimations(int dataId) {
    if (const auto* own =
            CacheAnimationsManager::SetAndTryGetCacheSkillAnimations(Id(), weaponAnimations, skillAnimations, dataId))
        return own;
    const BaseSkill* skill = ValueOr(GameInstance::Skills, dataId);
    const auto* settings = skill ? &skill->playableCharacterModelSettings : nullptr;
    return settings && settings->applySkillAnimations ? &settings->skillAnimations : nullptr;
}

const WeaponAnimations* PlayableCharacterModel::AnimationsOf(const IWeaponItem* weapon) {
    // An empty hand and a weapon without a type both give null, which ChooseState and
    // ChooseHolsterStep answer with the defaults.
    return weapon && weapon->GetWeaponType() ? TryGetWeaponAnimations(weapon->GetWeaponType()->DataId()) : nullptr;
}

ActionAnimation PlayableCharacterModel::GetActionAnimation(AnimActionType animActionType, int dataId, int index) {
    return ActionChoice::ToPlay(*this, animActionType, dataId, index);
}

const ActionState& PlayableCharacterModel::GetSkillCastState(int dataId) {
    const SkillAnimations* set = TryGetSkillAnimations(dataId);
    return set && set->castState.clip ? set->castState : defaultAnimations.skillCastState;
}

const ActionState& PlayableCharacterModel::ChooseState(const WeaponAnimations* set,
                                                       ActionState ArmedAnimations::* state) const {
    // The member pointer picks the same state in either structure, so a missing clip is replaced
    // by its matching default. That default may have no clip either, which is why PlayReaction
    // checks again.
    return set && (set->*state).clip ? set->*state : defaultAnimations.*state;
}

} // namespace Orvane::GameData::Model::Playables
