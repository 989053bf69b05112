/*
 * Acts out a change of weapons and holds the visible change back until the right moment of the
 * animation. SetEquipItems either shows the new equipment at once, or stores it in _pendingChange
 * and starts a routine that plays one holster step and applies the change part-way through.
 * _oldEquipWeapons is what the next change is compared with, and it moves on only when a change is
 * shown.
 */
#include "models/backends/playables/PlayableCharacterModel.h"

#include "gamedata/equipment/IWeaponItem.h"
#include "models/backends/playables/AnimationPlayableBehaviour.h"

namespace Orvane::GameData::Model::Playables {

void PlayableCharacterModel::SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets,
                                           uint8_t equipWeaponSet, bool isWeaponsSheathed) {
    EquipmentChange change{WeaponSetInHand(selectableWeaponSets, equipWeaponSet, isWeaponsSheathed)->Clone(),
                           equipItems, selectableWeaponSets, equipWeaponSet, isWeaponsSheathed};
    TakeUpWeapons(change.newEquipWeapons);

    bool rightIsDiffer = false;
    bool leftIsDiffer = false;
    // With nothing shown yet, just after a switch of models, or with the same weapons, there is
    // nothing to act out. Going back from B to A while B is still pending also ends here, so B is
    // dropped without appearing.
    if (!_oldEquipWeapons || IsSettling() ||
        !IsDiffer(change.newEquipWeapons, _oldEquipWeapons, rightIsDiffer, leftIsDiffer)) {
        CancelPendingChange();
        return SetNewEquipWeapons(change);
    }

    // This has to come before _pendingChange is assigned, because it completes whatever is pending
    // and would show the new change at once.
    StopActionCoroutine();
    // Only one hand is acted out, and the right one wins.
    const HolsterStep step = ChooseHolsterStep(change, !rightIsDiffer);
    _pendingChange = std::move(change);
    _actionCoroutine = PlayEquipWeaponsAnimationRoutine(step);
}

void PlayableCharacterModel::TakeUpWeapons(const EquipWeaponsPtr& weapons) {
    const IWeaponItem* rightHand = GetRightHandWeaponItem(weapons);
    const IWeaponItem* leftHand = GetLeftHandWeaponItem(weapons);
    _equippedWeapon = rightHand ? rightHand : leftHand;
    if (_behaviour)
        _behaviour->SetEquipWeapons(_equippedWeapon, leftHand, GetLeftHandShieldItem(weapons));
}

void PlayableCharacterModel::SetNewEquipWeapons(const EquipmentChange& change) {
    _oldEquipWeapons = change.newEquipWeapons;
    BaseCharacterModel::SetEquipItems(change.equipItems, change.selectableWeaponSets, change.equipWeaponSet,
                                      change.isWeaponsSheathed);
}

void PlayableCharacterModel::CompletePendingChange() {
    if (const std::optional<EquipmentChange> change = std::exchange(_pendingChange, std::nullopt))
        SetNewEquipWeapons(*change);
}

void PlayableCharacterModel::CancelPendingChange() {
    // With no change pending, the action that is playing is left alone, so an update with the same
    // weapons does not cut off an attack.
    if (!std::exchange(_pendingChange, std::nullopt))
        return;
    _actionCoroutine.Stop();
    StopActionAnimation();
}

PlayableCharacterModel::HolsterStep PlayableCharacterModel::ChooseHolsterStep(const EquipmentChange& change,
                                                                              bool isLeftHand) {
    // An emptied hand plays the sheathing of the weapon it held. Otherwise only the unsheathing of
    // the new one plays, so a sword swapped for an axe shows just the axe being drawn.
    const bool isPutAway =
        isLeftHand ? IsEmptyLeftHandSlot(change.newEquipWeapons) : IsEmptyRightHandSlot(change.newEquipWeapons);
    const auto stepOf = [&](const HolsterAnimation& holster) {
        return isPutAway ? HolsterStep{holster.sheathState, holster.sheathedDurationRate}
                         : HolsterStep{holster.unsheathState, holster.unsheathedDurationRate};
    };
    const EquipWeaponsPtr& moved = isPutAway ? _oldEquipWeapons : change.newEquipWeapons;
    if (isLeftHand && GetLeftHandShieldItem(moved))
        return stepOf(defaultAnimations.leftHandShieldSheathingAnimation);

    const auto holster = isLeftHand ? &ArmedAnimations::leftHandWeaponSheathingAnimation
                                    : &ArmedAnimations::rightHandWeaponSheathingAnimation;
    const WeaponAnimations* set =
        AnimationsOf(isLeftHand ? GetLeftHandWeaponItem(moved) : GetRightHandWeaponItem(moved));
    return set && stepOf(set->*holster).state.clip ? stepOf(set->*holster) : stepOf(defaultAnimations.*holster);
}

Task<> PlayableCharacterModel::PlayEquipWeaponsAnimationRoutine(HolsterStep step) {
    _isDoingAction = true;
    const float animationDelay = step.state.clip ? PlayOnActionLayer(step.state) : 0;
    // A 1.2 second animation with a rate of 0.5 changes the weapons after 0.6 seconds and then
    // waits 0.6 more. Without a clip both delays are 0 and the change is shown straight away.
    const float triggeredDelay = animationDelay * step.triggeredDurationRate;
    if (triggeredDelay > 0)
        co_await UnscaledDelay(triggeredDelay);
    CompletePendingChange();
    if (animationDelay > triggeredDelay)
        co_await UnscaledDelay(animationDelay - triggeredDelay);
    _isDoingAction = false;
}

} // namespace Orvane::GameData::Model::Playables
