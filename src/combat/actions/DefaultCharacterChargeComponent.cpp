/*
 * Carries a weapon charge between client and server. A start or stop waits in a one-message slot
 * until a Write method empties it, and a Read method on the other side turns it into a new state
 * or an animation. A predicting client fills _clientState and plays the animation when that is
 * written. The server fills _serverState; where ActsForClient() holds it plays at once in the
 * Proceed methods, otherwise at the write. Watching clients play on reading.
 */
#include "combat/actions/DefaultCharacterChargeComponent.h"

#include "gamedata/equipment/IWeaponItem.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/CharacterWeapons.h"

namespace Orvane {

void DefaultCharacterChargeComponent::StartCharge(bool isLeftHand) {
    if (IsPredicting())
        _clientState = {.isLeftHand = isLeftHand};
    else if (IsOwnerClientOrOwnedByServer())
        ProceedStartChargeStateAtServer(isLeftHand);
}

void DefaultCharacterChargeComponent::StopCharge() {
    if (IsPredicting())
        _clientState = {.isStopping = true};
    else if (IsOwnerClientOrOwnedByServer())
        ProceedStopChargeStateAtServer();
}

void DefaultCharacterChargeComponent::ProceedStartChargeStateAtServer(bool isLeftHand) {
    if (ActsForClient()) {
        const IWeaponItem* weaponItem = Entity()->GetAttackingData(isLeftHand).weapon->GetWeaponItem();
        const bool firesOnRelease = weaponItem && weaponItem->GetFireType() == FireType::FireOnRelease;
        // A hand without a weapon item counts as not firing on release, so it is refused before
        // MakeWayForClientAction() is reached.
        if (!firesOnRelease || !MakeWayForClientAction() || !Entity()->CanAttack())
            return;
        PlayChargeAnimation(isLeftHand);
    }
    // Replaces whatever waits: if a stop comes before this start is written, only the stop is
    // sent.
    _serverState = {.isLeftHand = isLeftHand};
}

void DefaultCharacterChargeComponent::ProceedStopChargeStateAtServer() {
    if (ActsForClient())
        StopChargeAnimation();
    _serverState = {.isStopping = true};
}

bool DefaultCharacterChargeComponent::WriteStart(std::optional<ChargeState>& slot, Engine::WireWriter& writer) {
    if (!slot || slot->isStopping)
        return false;
    // Empties the slot as the hand is taken, so one start is written once. A waiting stop was left
    // above for WriteStop().
    const bool isLeftHand = std::exchange(slot, std::nullopt)->isLeftHand;
    if (!ActsForClient())
        PlayChargeAnimation(isLeftHand);
    writer.Bool(isLeftHand);
    return true;
}

bool DefaultCharacterChargeComponent::WriteStop(std::optional<ChargeState>& slot) {
    if (!slot || !slot->isStopping)
        return false;
    slot.reset();
    StopChargeAnimation();
    return true;
}

void DefaultCharacterChargeComponent::ReadClientStartChargeStateAtServer(Engine::WireReader& reader) {
    // Read before any test, so the reader moves past the hand even when the request is dropped.
    const bool isLeftHand = reader.Read<bool>();
    if (ActsForClient())
        ProceedStartChargeStateAtServer(isLeftHand);
}

void DefaultCharacterChargeComponent::ReadServerStartChargeStateAtClient(Engine::WireReader& reader) {
    const bool isLeftHand = reader.Read<bool>();
    if (IsWatching())
        PlayChargeAnimation(isLeftHand);
}

void DefaultCharacterChargeComponent::ReadServerStopChargeStateAtClient(Engine::WireReader& reader) {
    if (IsWatching())
        StopChargeAnimation();
}

void DefaultCharacterChargeComponent::PlayChargeAnimation(bool isLeftHand) {
    const CharacterActionData action = Entity()->GetAttackingData(isLeftHand);
    const IWeaponItem* weaponItem = action.weapon->GetWeaponItem();
    ForEachPlayingModel([&](BaseCharacterModel& model) {
        model.PlayWeaponChargeClip(action.animationDataId, action.isLeftHand);
        model.PlayEquippedWeaponCharge(action.isLeftHand);
    });
    _moveSpeedRate = GetMoveSpeedRateWhileCharging(*Entity(), weaponItem);
    _movementRestriction = GetMovementRestrictionWhileCharging(*Entity(), weaponItem);
    _isCharging = true;
    // With a duration of 1.5 at time 10, the charge is full at 11.5. Without a weapon item it is
    // full at once.
    _chargedTime = Time::UnscaledNow() + (weaponItem ? weaponItem->ChargeDuration() : 0);
}

void DefaultCharacterChargeComponent::StopChargeAnimation() {
    ForEachPlayingModel([](BaseCharacterModel& model) { model.StopWeaponChargeAnimation(); });
    ClearChargeStates();
}

} // namespace Orvane
