/*
 * Chooses which animation set applies and passes the movement clips on to the derived model. A
 * change of equipment leads from the weapon in hand to its type, then to a merged set of clips for
 * SetupClips. Attacks, reloads, casts and charges are not part of that merge; they are looked up
 * by DataId when asked for. Both routes first make sure that gaps within the authored sets have
 * been filled.
 */
#include "models/backends/clips/BaseRemakeCharacterModel.h"

#include "engine/graphics/SkinnedMeshView.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/CacheAnimationsManager.h"
#include "models/backends/ActionChoice.h"

namespace Orvane {

void BaseRemakeCharacterModel::Describe(TypeBuilder<BaseRemakeCharacterModel>& type) {
    type.Base<BaseCharacterModel>();
    type.Field("skinnedMeshRenderer", &BaseRemakeCharacterModel::skinnedMeshRenderer);
    type.Field("defaultAnimations", &BaseRemakeCharacterModel::defaultAnimations);
    type.Field("weaponAnimations", &BaseRemakeCharacterModel::weaponAnimations);
    type.Field("skillAnimations", &BaseRemakeCharacterModel::skillAnimations);
}

void BaseRemakeCharacterModel::OnCreate() {
    // Done before the base's own creation, so that anything there which reads the sets finds them
    // filled.
    PrepareMissingMovementAnimations();
    BaseCharacterModel::OnCreate();
}

void BaseRemakeCharacterModel::PrepareMissingMovementAnimations() {
    // The flag is raised before the work starts and is never lowered, so a set added to
    // weaponAnimations after the first call is not filled.
    if (std::exchange(_isPrepared, true))
        return;
    defaultAnimations.FillMissing();
    for (WeaponAnimations& set : weaponAnimations)
        set.FillMissing();
}

void BaseRemakeCharacterModel::SetDefaultAnimations() {
    PrepareMissingMovementAnimations();
    SetupClips(defaultAnimations);
    BaseCharacterModel::SetDefaultAnimations();
}

void BaseRemakeCharacterModel::SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets,
                                             uint8_t equipWeaponSet, bool isWeaponsSheathed) {
    BaseCharacterModel::SetEquipItems(equipItems, selectableWeaponSets, equipWeaponSet, isWeaponsSheathed);
    SetClipBasedOnWeapon(WeaponSetInHand(selectableWeaponSets, equipWeaponSet, isWeaponsSheathed));
}

void BaseRemakeCharacterModel::SetClipBasedOnWeapon(const EquipWeaponsPtr& equipWeapons) {
    // Without a game instance there is no default weapon to fall back on, so the clips in force
    // stay as they are.
    if (!GameInstance::Singleton())
        return;
    // The right hand decides when both hold a weapon; the left counts only when the right has
    // none, and the default weapon only when both are empty.
    const IWeaponItem* weapon = GetRightHandWeaponItem(equipWeapons);
    if (!weapon)
        weapon = GetLeftHandWeaponItem(equipWeapons);
    if (!weapon)
        weapon = GameInstance::Singleton()->DefaultWeaponItem();
    SetClipBasedOnWeaponType(weapon ? weapon->GetWeaponType() : nullptr);
}

// A null type, or one for which the model has no set, gives the default clips throughout.
void BaseRemakeCharacterModel::SetClipBasedOnWeaponType(const WeaponType* weaponType) {
    PrepareMissingMovementAnimations();
    const WeaponAnimations* set = weaponType ? TryGetWeaponAnimations(weaponType->DataId()) : nullptr;
    MovementClips clips;
    // Copies only the movement part of the set. Being a copy, it can be completed below without
    // writing default clips into the weapon's own set.
    if (set)
        clips = *set;
    // Merges slot by slot: a weapon that has just an idle clip keeps it and takes the others from
    // the default set. Rates are not merged here, so SetupClips receives the weapon's own, which
    // may be 0.
    for (const MovementClips::Slot& slot : MovementClips::Slots()) {
        if (!(clips.*slot.clip))
            clips.*slot.clip = defaultAnimations.*slot.clip;
    }
    SetupClips(clips);
}

int BaseRemakeCharacterModel::GetAttackRandomMax(int dataId, bool isLeftHand) {
    return Count(ActionChoice::Attacks(*this, dataId, isLeftHand));
}

ActionTiming BaseRemakeCharacterModel::GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex) {
    return ActionChoice::Timing(*this, animActionType, dataId, animationIndex);
}

SkillActivateAnimationType BaseRemakeCharacterModel::GetSkillActivateAnimationType(int dataId) {
    return ActionChoice::SkillActivationType(*this, dataId);
}

const WeaponAnimations* BaseRemakeCharacterModel::TryGetWeaponAnimations(int dataId) {
    // The sets have to be filled before the cache is handed the lists. Both lists go along
    // whichever kind is wanted, here and in TryGetSkillAnimations.
    PrepareMissingMovementAnimations();
    return CacheAnimationsManager::SetAndTryGetCacheWeaponAnimations(Id(), weaponAnimations, skillAnimations, dataId);
}

const SkillAnimations* BaseRemakeCharacterModel::TryGetSkillAnimations(int dataId) {
    PrepareMissingMovementAnimations();
    return CacheAnimationsManager::SetAndTryGetCacheSkillAnimations(Id(), weaponAnimations, skillAnimations, dataId);
}

ActionAnimation BaseRemakeCharacterModel::GetActionAnimation(AnimActionType animActionType, int dataId, int index) {
    return ActionChoice::ToPlay(*this, animActionType, dataId, index);
}

Engine::AnimationClip* BaseRemakeCharacterModel::GetSkillCastClip(int dataId) {
    const SkillAnimations* set = TryGetSkillAnimations(dataId);
    return set && set->castClip ? set->castClip : defaultAnimations.skillCastClip;
}

bool BaseRemakeCharacterModel::IsSkillCastClipPlayingAllLayers(int dataId) {
    const SkillAnimations* set = TryGetSkillAnimations(dataId);
    // Tests the same condition as GetSkillCastClip, so clip and layer choice come from the same
    // set. A skill that sets playCastClipAllLayers but has no castClip gets the default set's
    // choice.
    return set && set->castClip ? set->playCastClipAllLayers : defaultAnimations.playSkillCastClipAllLayers;
}

Engine::AnimationClip* BaseRemakeCharacterModel::GetWeaponChargeClip(int dataId, bool isLeftHand) {
    const WeaponAnimations* set = TryGetWeaponAnimations(dataId);
    // Decided for each hand: a set with only a right-hand charge clip still uses the default one
    // for the left.
    return set && set->ChargeClip(isLeftHand) ? set->ChargeClip(isLeftHand) : defaultAnimations.ChargeClip(isLeftHand);
}

// The former routine does not reach its closing lines, so the caller has to undo whatever that
// routine had set.
void BaseRemakeCharacterModel::StartActionCoroutine(Task<> routine) {
    StopActionCoroutine();
    _actionCoroutine = std::move(routine);
}

} // namespace Orvane
