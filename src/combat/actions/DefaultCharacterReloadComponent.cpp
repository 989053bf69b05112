/*
 * Accepts a reload, plays it and moves the rounds in portions. A request becomes a ReloadState
 * whose amount the server works out; StartReload() shows the animation on each side that runs it,
 * and its trigger callback calls Load() on the server alone. Room and ammunition are counted when
 * the reload is accepted and again at each trigger, since both can change while the animation
 * runs.
 */
#include "combat/actions/DefaultCharacterReloadComponent.h"

#include "entities/characters/HoldingsWait.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/ItemExtensions.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

namespace {

/// The room in a weapon's magazine, as far as the bag can fill it.
int32_t RoundsToLoad(const ICharacterData& character, const CharacterItem& weapon) {
    const IWeaponItem* weaponItem = weapon.GetWeaponItem();
    if (!weaponItem || !weaponItem->GetWeaponType())
        return 0;
    // With a capacity of 30, 12 rounds loaded and 10 in the bag, this is min(18, 10) = 10. An
    // overfull magazine gives a negative number, which the callers catch by testing for less than
    // 1.
    return std::min(weaponItem->AmmoCapacity() - weapon.ammo,
                    CountAmmos(character, weaponItem->GetWeaponType()->requireAmmoType));
}

} // namespace

void DefaultCharacterReloadComponent::Reload(bool isLeftHand) {
    if (IsPredicting())
        _clientState = {.isLeftHand = isLeftHand};
    else if (IsOwnerClientOrOwnedByServer())
        ProceedReloadStateAtServer(isLeftHand);
}

void DefaultCharacterReloadComponent::ProceedReloadStateAtServer(bool isLeftHand) {
    if (ActsForClient() && !(MakeWayForClientAction() && Entity()->ValidateReload(isLeftHand)))
        return;
    if (HoldingsWait(*Entity()))
        return;
    const int32_t rounds = RoundsToLoad(*Entity(), *Entity()->GetEquipWeapons()->Hand(isLeftHand));
    if (rounds < 1)
        return;
    _serverState = {.isLeftHand = isLeftHand, .reloadingAmmoAmount = rounds};
    if (ActsForClient()) {
        NoteAcceptedAction();
        StartReload(*_serverState);
    }
}

bool DefaultCharacterReloadComponent::WriteClientReloadState(Engine::WireWriter& writer) {
    const std::optional<ReloadState> state = std::exchange(_clientState, std::nullopt);
    if (!state)
        return false;
    // The state holds just the hand here, so the client runs the reload with an amount of 0.
    StartReload(*state);
    writer.Bool(state->isLeftHand);
    return true;
}

bool DefaultCharacterReloadComponent::WriteServerReloadState(Engine::WireWriter& writer) {
    const std::optional<ReloadState> state = std::exchange(_serverState, std::nullopt);
    if (!state)
        return false;
    // Where ActsForClient() holds, the reload began when it was accepted; starting it here as well
    // would play it twice.
    if (!ActsForClient())
        StartReload(*state);
    writer.Record(*state);
    return true;
}

void DefaultCharacterReloadComponent::ReadClientReloadStateAtServer(Engine::WireReader& reader) {
    const bool isLeftHand = reader.Read<bool>();
    if (ActsForClient())
        ProceedReloadStateAtServer(isLeftHand);
}

void DefaultCharacterReloadComponent::ReadServerReloadStateAtClient(Engine::WireReader& reader) {
    const auto state = reader.Read<ReloadState>();
    if (IsWatching())
        StartReload(state);
}

void DefaultCharacterReloadComponent::ClearReloadStates() {
    _reloadingAmmoAmount = 0;
    _isRunning = false;
}

void DefaultCharacterReloadComponent::SetReloadActionStates(AnimActionType animActionType, int32_t animActionDataId,
                                                            int32_t reloadingAmmoAmount) {
    ClearReloadStates();
    _reloadingAmmoAmount = reloadingAmmoAmount;
    SetActionStates(animActionType, animActionDataId);
}

void DefaultCharacterReloadComponent::StartReload(ReloadState state) {
    BaseCharacterEntity& character = *Entity();
    const CharacterActionData action = character.GetReloadingData(state.isLeftHand);
    const IWeaponItem* weaponItem = action.weapon->GetWeaponItem();
    if (character.IsDead() || !weaponItem)
        return;

    SetReloadActionStates(action.animActionType, action.animationDataId, state.reloadingAmmoAmount);
    _moveSpeedRate = GetMoveSpeedRateWhileReloading(character, weaponItem);
    _movementRestriction = GetMovementRestrictionWhileReloading(character, weaponItem);
    ShowOnWeapon([&](BaseCharacterModel& model) { model.PlayEquippedWeaponReload(action.isLeftHand); },
                 weaponItem->ReloadClip());

    Performance performance{.timing = character.GetAnimationData(action.animActionType, action.animationDataId, 0)};
    performance.speed = performance.timing.animSpeedRate;
    // Runs after StartReload() has returned, so the locals are captured by value.
    performance.onTrigger = [this, action, weaponItem, total = state.reloadingAmmoAmount](uint8_t) {
        ShowOnWeapon([&](BaseCharacterModel& model) { model.PlayEquippedWeaponReloaded(action.isLeftHand); },
                     weaponItem->ReloadedClip());
        // The total is split by the number of triggers: 30 rounds over 3 triggers load 10 each.
        // The floor of 1 avoids a division by zero when there are none.
        if (IsServer())
            Load(action, total / std::max(Count(_triggerDurations), 1));
    };
    Perform(std::move(performance));
}

void DefaultCharacterReloadComponent::Load(const CharacterActionData& action, int32_t rounds) {
    BaseCharacterEntity& character = *Entity();
    // The weapon may have been changed since the reload began; then this portion stays in the bag.
    if (!IsHolding(action.weapon, action.isLeftHand) || HoldingsWait(character))
        return;
    rounds = std::min(rounds, RoundsToLoad(character, *action.weapon));
    DamageAmounts ammoDamage;
    // The tests rely on their order: RoundsToLoad() gives 0 for a weapon without an item or type,
    // so the pointers below are followed only when both exist. A failed DecreaseAmmos() leaves the
    // magazine as it was.
    if (rounds < 1 ||
        !DecreaseAmmos(character, action.weapon->GetWeaponItem()->GetWeaponType()->requireAmmoType, rounds, ammoDamage))
        return;
    FillEmptySlots(character);
    action.weapon->ammo += rounds;
    // The rounds were added through a pointer, so the weapons are passed through their setter
    // again.
    character.SetEquipWeapons(character.GetEquipWeapons());
}

} // namespace Orvane
