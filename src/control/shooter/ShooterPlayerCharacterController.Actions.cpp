/*
 * Turns the keys of a frame into what the character does: attacks, charges, skills, activation,
 * reloading and weapon abilities. The battle-mode update is a coroutine that may stretch over
 * several frames, because most main actions first await Aimming until the character faces the
 * right way. The press flags it works on are filled by the target update in ReadFireKeys, so that
 * must run before it. _mustReleaseFireKey links one run to the next and keeps a held button from
 * firing again.
 */
#include "control/shooter/ShooterPlayerCharacterController.h"

#include "control/NearbyEntityDetector.h"
#include "control/input/InputManager.h"
#include "entities/ActivatableEntities.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "world/features/WarpPortalEntity.h"

namespace Orvane {

// A run goes through the pending key release, then the main action, then the automatic reload, and
// with no key at work it ends by facing the aim or the way of movement. _updatingInputs stays true
// while the coroutine is suspended, and the scope guard clears it on every way out, the early
// returns included.
Task<> ShooterPlayerCharacterController::UpdateInputs_BattleMode(bool isBlockController) {
    _updatingInputs = true;
    const ScopeExit finish([this] { _updatingInputs = false; });
    if (_mustReleaseFireKey)
        co_await AwaitFireKeyRelease(isBlockController);
    // Tested after the release, so that a charge already begun is still let go while the
    // controller is blocked.
    if (isBlockController)
        co_return;

    // Before the wait, after which the presses of this frame are gone.
    const bool hasMainAction = HasMainAction();
    // Kept in a variable and not tested in place, since the call itself does the work of the keys
    // and must happen even when there is a main action.
    const bool hasFurtherAction = UseFurtherKeys();
    if (hasMainAction)
        co_await DoMainAction();

    // Only an automatic weapon fires again without a new press.
    _mustReleaseFireKey |= _isCharging || (_tempPressAttackRight && FireTypeOf(false) != FireType::Automatic) ||
                           (_tempPressAttackLeft && FireTypeOf(true) != FireType::Automatic);
    // Comes after the main action, so that a shot that has just emptied the magazine is seen in
    // the same run.
    ReloadEmptyWeapon();
    if (hasMainAction || hasFurtherAction)
        co_return;

    // One round in each run, so that the keys are still heard while the character keeps facing the aim.
    if (Time::UnscaledNow() - _lastAimmingTime < durationBeforeStopAimming)
        co_await Aimming();
    else
        SetTargetLookDirectionWhileMoving();
}

// Building fires nothing, so the body only turns with the movement. The co_return makes this a
// coroutine like its battle-mode twin, though it never waits.
Task<> ShooterPlayerCharacterController::UpdateInputs_BuildMode(bool) {
    SetTargetLookDirectionWhileMoving();
    co_return;
}

// An empty hand counts as SingleFire, so it too needs a new press for each attack.
FireType ShooterPlayerCharacterController::FireTypeOf(bool isLeftHand) const {
    const IWeaponItem* weapon = isLeftHand ? _leftHandWeapon : _rightHandWeapon;
    return weapon ? weapon->GetFireType() : FireType::SingleFire;
}

// Drops the presses of this frame, so that a button still held starts nothing new. While it is
// held the flag stays set and the next run asks again. A blocked controller counts as a release,
// which keeps a charge from hanging on behind a dialog.
Task<> ShooterPlayerCharacterController::AwaitFireKeyRelease(bool isBlockController) {
    _tempPressAttackRight = _tempPressAttackLeft = false;
    // Either button, because one whose hand is empty has fired the other hand's weapon.
    const bool isHeld = (GetPrimaryAttackButton() && !GetPrimaryAttackButtonUp()) ||
                        (!_weaponAbility && GetSecondaryAttackButton() && !GetSecondaryAttackButtonUp());
    // The secondary button is left out when there is a weapon ability, because it then switches
    // the ability and does not fire.
    if (isHeld && !isBlockController)
        co_return;
    _mustReleaseFireKey = false;

    // Aiming a hotkey also waits for the release, and must not loose an arrow.
    if (std::exchange(_isCharging, false)) {
        // The exchange has cleared _isCharging before this wait, so the shot is loosed once,
        // however many frames the turn takes.
        co_await Aimming();
        Attack(_isLeftHandAttacking);
    }
}

// A running attack or skill animation counts as a main action even with no key down, so that the
// character keeps turning to the aim while it plays.
bool ShooterPlayerCharacterController::HasMainAction() const {
    return _isCharging || QueueUsingSkill().skill || _tempPressAttackRight || _tempPressAttackLeft ||
           _activateInput.IsPress() || _activateInput.IsRelease() || _activateInput.IsHold() ||
           Character().IsPlayingAttackOrUseSkillAnimation();
}

// One branch at most is taken, in order of rank: a running animation or charge, a queued skill,
// the fire buttons, a held activate key, a released one. With a skill queued and fire pressed, for
// example, the skill goes first.
Task<> ShooterPlayerCharacterController::DoMainAction() {
    const bool isFiring = _tempPressAttackRight || _tempPressAttackLeft;
    if (!isFiring)
        ChooseEntityToActivate();

    // Nothing new starts here. The character only turns, so a press during an attack does not
    // begin a second one.
    if (Character().IsPlayingAttackOrUseSkillAnimation() || _isCharging) {
        co_await Aimming();
    } else if (QueueUsingSkill().skill) {
        co_await Aimming();
        UseSkill(_isLeftHandAttacking);
    } else if (isFiring) {
        co_await Aimming();
        // A FireOnRelease weapon only starts its charge now. The caller then sets
        // _mustReleaseFireKey because of _isCharging, and AwaitFireKeyRelease makes the attack
        // once the button is up.
        _isCharging = FireTypeOf(_isLeftHandAttacking) == FireType::FireOnRelease;
        if (_isCharging)
            WeaponCharge(_isLeftHandAttacking);
        else
            Attack(_isLeftHandAttacking);
    } else if (_activateInput.IsHold() && _holdActivatableEntity && _holdActivatableEntity->CanHoldActivate()) {
        co_await Aimming();
        HoldActivate();
    } else if (_activateInput.IsRelease() && _activatableEntity && _activatableEntity->CanActivate()) {
        co_await Aimming();
        Activate();
    }
}

// The choice is stored, because the activation may come some frames later, when the selection has
// moved on. A hold outranks a release, and a portal is taken only when nothing is selected. A
// selected entity of the wrong kind stores null, which the callers test.
void ShooterPlayerCharacterController::ChooseEntityToActivate() {
    const std::vector<Ref<WarpPortalEntity>>& portals = _warpPortalEntityDetector->warpPortals;
    if (_activateInput.IsHold())
        _holdActivatableEntity = dynamic_cast<IHoldActivatableEntity*>(SelectedEntity());
    else if (_activateInput.IsRelease() && !SelectedEntity() && !portals.empty())
        _activatableEntity = portals.front();
    else if (_activateInput.IsRelease())
        _activatableEntity = dynamic_cast<IActivatableEntity*>(SelectedEntity());
}

bool ShooterPlayerCharacterController::UseFurtherKeys() {
    // The exchange uses up the press, so that one press switches the ability once.
    const bool switchesAbility = std::exchange(_tempPressWeaponAbility, false);
    if (switchesAbility && IsWeaponAbilityOn())
        DeactivateWeaponAbility();
    else if (switchesAbility)
        ActivateWeaponAbility();
    // ShouldShowPickUpButtons makes the same cast on the same selection, so the pointer is not
    // null past it.
    if (_pickupItemInput.IsPress() && ShouldShowPickUpButtons())
        Cast<IPickupActivatableEntity>(SelectedGameEntity())->OnPickupActivate();
    if (_reloadInput.IsPress())
        Reload(true);
    // The vehicle and weapon set keys stand first in the chain, since a true operand before them
    // would keep the call from being made.
    return UseVehicleAndWeaponSetKeys() || switchesAbility || _pickupItemInput.IsPress() || _reloadInput.IsPress();
}

// Asks for one reload per emptied magazine: Reload sets _isAlreadyReloaded, and only a magazine
// that is no longer empty clears it here.
void ShooterPlayerCharacterController::ReloadEmptyWeapon() {
    const bool isKeyDown = _tempPressAttackRight || _tempPressAttackLeft || _reloadInput.IsPress();
    if (!HasEmptyMagazine()) {
        _isAlreadyReloaded = false;
    } else if (Character().IsPlayingAttackOrUseSkillAnimation()) {
        // The shot that emptied the magazine is still playing, and the one request would be refused.
    } else if (emptyAmmoAutoReload == EmptyAmmoAutoReload::ReloadImmediately ||
               (emptyAmmoAutoReload == EmptyAmmoAutoReload::ReloadOnKeysReleased && !isKeyDown)) {
        Reload(false);
    }
}

// The crosshair widens only for an attack that the character has accepted.
void ShooterPlayerCharacterController::Attack(bool& isLeftHand) {
    if (_pauseFireInputFrames == 0 && Character().Attack(isLeftHand))
        _updateAttackingCrosshair = true;
}

void ShooterPlayerCharacterController::WeaponCharge(bool& isLeftHand) {
    if (_pauseFireInputFrames == 0)
        Character().StartCharge(isLeftHand);
}

void ShooterPlayerCharacterController::UseSkill(bool isLeftHand) {
    if (_pauseFireInputFrames == 0)
        UseQueuedSkill(isLeftHand);
}

// The exchange marks the request as made even when it is forced, so an automatic one does not
// follow the player's own. A forced call ignores the mark.
void ShooterPlayerCharacterController::Reload(bool forceReload) {
    if (std::exchange(_isAlreadyReloaded, true) && !forceReload)
        return;
    // The ability goes off before a weapon is looked for, and so also when no hand turns out to
    // need a reload.
    if (_weaponAbility && _weaponAbility->ShouldDeactivateWhenReload())
        ForceWeaponAbilityOff();

    const EquipWeaponsPtr weapons = Character().GetEquipWeapons();
    // The right hand is tried first, and one call reloads one hand. With 30 of 30 rounds on the
    // right and 5 of 30 on the left, the left is reloaded, provided that the character carries
    // ammo for it.
    for (const bool isLeftHand : {false, true}) {
        if (const CharacterItem& weapon = *weapons->Hand(isLeftHand);
            !weapon.IsAmmoFull() && weapon.HasAmmoToReload(Character())) {
            Character().Reload(isLeftHand);
            return;
        }
    }
}

// The old ability is taken down before the new one is set up, and the state is reset between the
// two, so no activation carries over to another ability. The same ability again changes nothing,
// and Setup is not repeated for it.
void ShooterPlayerCharacterController::SetWeaponAbility(BaseWeaponAbility* ability, const CharacterItemPtr& weapon) {
    if (ability == _weaponAbility)
        return;
    if (_weaponAbility)
        _weaponAbility->Desetup();
    _weaponAbility = ability;
    _weaponAbilityState = WeaponAbilityState::Deactivated;
    if (ability)
        ability->Setup(this, weapon);
}

// An ability still on its way in counts as on, so a second press during Activating turns it back.
bool ShooterPlayerCharacterController::IsWeaponAbilityOn() const {
    return _weaponAbilityState == WeaponAbilityState::Activated ||
           _weaponAbilityState == WeaponAbilityState::Activating;
}

// Only starts the change. UpdateWeaponAbilityActivation then lets the ability move the state on
// with each call.
void ShooterPlayerCharacterController::ActivateWeaponAbility() {
    if (!_weaponAbility || IsWeaponAbilityOn())
        return;
    _weaponAbility->OnPreActivate();
    _weaponAbilityState = WeaponAbilityState::Activating;
}

void ShooterPlayerCharacterController::DeactivateWeaponAbility() {
    if (!_weaponAbility || !IsWeaponAbilityOn())
        return;
    _weaponAbility->OnPreDeactivate();
    _weaponAbilityState = WeaponAbilityState::Deactivating;
}

// Skips the Deactivating stage, for when the ability must be gone at once.
void ShooterPlayerCharacterController::ForceWeaponAbilityOff() {
    if (_weaponAbility)
        _weaponAbility->ForceDeactivated();
    _weaponAbilityState = WeaponAbilityState::Deactivated;
}

void ShooterPlayerCharacterController::UpdateWeaponAbilityActivation(float deltaTime) {
    if (_weaponAbility)
        _weaponAbilityState = _weaponAbility->UpdateActivation(_weaponAbilityState, deltaTime);
}

// Tests again what DoMainAction has tested, because the wait for the turn lies between and the
// entity may have changed by then. HoldActivate does the same.
void ShooterPlayerCharacterController::Activate() {
    if (_activatableEntity && _activatableEntity->CanActivate())
        _activatableEntity->OnActivate();
}

void ShooterPlayerCharacterController::HoldActivate() {
    if (_holdActivatableEntity && _holdActivatableEntity->CanHoldActivate())
        _holdActivatableEntity->OnHoldActivate();
}

void ShooterPlayerCharacterController::UseBuildingItem() {
    if (showConfirmConstructionUI)
        ShowConstructBuildingDialog();
    else
        ConfirmBuild();
    // The press that placed the building must not go on to fire the weapon.
    _mustReleaseFireKey = true;
}

// Attack, WeaponCharge and UseSkill do nothing until this count is back at zero.
void ShooterPlayerCharacterController::ConfirmBuild() {
    BaseStandardCharacterController::ConfirmBuild();
    _pauseFireInputFrames = PAUSE_FIRE_INPUT_FRAMES_AFTER_CONFIRM_BUILD;
}

bool ShooterPlayerCharacterController::ShouldShowActivateButtons() const {
    const auto* entity = Cast<IActivatableEntity>(SelectedGameEntity());
    return entity && entity->CanActivate();
}

bool ShooterPlayerCharacterController::ShouldShowHoldActivateButtons() const {
    const auto* entity = Cast<IHoldActivatableEntity>(SelectedGameEntity());
    return entity && entity->CanHoldActivate();
}

bool ShooterPlayerCharacterController::ShouldShowPickUpButtons() const {
    const auto* entity = Cast<IPickupActivatableEntity>(SelectedGameEntity());
    return entity && entity->CanPickupActivate();
}

// Two button names stand for the one action, and either is enough.
bool ShooterPlayerCharacterController::GetPrimaryAttackButton() const {
    return InputManager::GetButton("Fire1") || InputManager::GetButton("Attack");
}

bool ShooterPlayerCharacterController::GetPrimaryAttackButtonUp() const {
    return InputManager::GetButtonUp("Fire1") || InputManager::GetButtonUp("Attack");
}

bool ShooterPlayerCharacterController::GetPrimaryAttackButtonDown() const {
    return InputManager::GetButtonDown("Fire1") || InputManager::GetButtonDown("Attack");
}

bool ShooterPlayerCharacterController::GetSecondaryAttackButton() const {
    return InputManager::GetButton("Fire2");
}

bool ShooterPlayerCharacterController::GetSecondaryAttackButtonUp() const {
    return InputManager::GetButtonUp("Fire2");
}

bool ShooterPlayerCharacterController::GetSecondaryAttackButtonDown() const {
    return InputManager::GetButtonDown("Fire2");
}

} // namespace Orvane
