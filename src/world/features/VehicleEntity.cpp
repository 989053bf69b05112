/*
 * Runs a vehicle's life from setup through damage to removal and respawn. OnSetup records the
 * spawn place, fills the stats and creates the seat list, then subscribes to the events that keep
 * passengers matched. On a hit, ApplyReceiveDamage lowers the hit points, and ReceivedDamage calls
 * Destroy once they are gone. Destroy works only on the server and starts a delayed removal, and
 * OnNetworkDestroy does the final cleanup on each peer.
 */
#include "world/features/VehicleEntity.h"

#include "combat/rules/BaseGameplayRule.h"
#include "engine/net/NetGameManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/VehicleType.h"
#include "gamedata/damage/DamageElement.h"
#include "world/Interaction.h"

namespace Orvane {

void VehicleEntity::Describe(TypeBuilder<VehicleEntity>& type) {
    type.Base<DamageableEntity>();
    type.Field("vehicleType", &VehicleEntity::vehicleType);
    type.Field("moveSpeedType", &VehicleEntity::moveSpeedType);
    type.Field("moveSpeed", &VehicleEntity::moveSpeed);
    type.Field("driverMoveSpeedRate", &VehicleEntity::driverMoveSpeedRate);
    type.Field("seats", &VehicleEntity::seats);
    type.Field("canBeAttacked", &VehicleEntity::canBeAttacked);
    type.Field("level", &VehicleEntity::level);
    type.Field("hp", &VehicleEntity::hp);
    type.Field("resistances", &VehicleEntity::resistances);
    type.Field("armors", &VehicleEntity::armors);
    type.Field("buff", &VehicleEntity::buff);
    type.Field("destroyDelay", &VehicleEntity::destroyDelay);
    type.Field("destroyRespawnDelay", &VehicleEntity::destroyRespawnDelay);
    type.Field("onVehicleDestroy", &VehicleEntity::onVehicleDestroy);
}

const CalculatedBuff& VehicleEntity::GetBuff() const {
    // Only the level is compared, so a change to the buff's own settings does not rebuild the
    // cached result while the level stays the same.
    if (!_cacheBuff || _cacheBuff->GetLevel() != level)
        _cacheBuff.emplace(buff, level);
    return *_cacheBuff;
}

void VehicleEntity::InitStats() {
    if (!IsServer())
        return;
    // Emptied first, so that nothing from an earlier setup is carried over.
    _resistances.clear();
    GameDataHelpers::CombineResistances(resistances, _resistances, level);
    _armors.clear();
    GameDataHelpers::CombineArmors(armors, _armors, level);
    // Comes to 1 for a vehicle that cannot be attacked, whatever its hp field says.
    SetCurrentHp(MaxHp());
}

void VehicleEntity::Destroy() {
    if (!IsServer())
        return;
    SetCurrentHp(0);
    // Everything below runs once per setup, however often Destroy is called. The flag also closes
    // the seats before the passengers are put out, so nobody is offered one during the delay.
    if (std::exchange(_isDestroyed, true))
        return;
    RemoveAllPassengers();
    _allOnVehicleDestroy();
    // With the defaults the removal gets a delay of 2 and the respawn 2 + 5 = 7, so that the
    // respawn delay counts from the removal and not from the destruction.
    if (IsSceneObject())
        Interaction::RespawnSceneObject(*this, destroyDelay + destroyRespawnDelay, _spawnPosition);
    NetworkDestroy(destroyDelay);
}

float VehicleEntity::GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const {
    if (moveSpeedType == VehicleMoveSpeedType::FixedMovedSpeed)
        return moveSpeed;
    // A driver with a speed of 4 and the default rate of 1.5 gives 6. Without a driver the vehicle
    // stands still.
    return HasDriver() ? GetPassenger(0)->GetMoveSpeed(movementState, extraMovementState) * driverMoveSpeedRate : 0;
}

float VehicleEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->conversationDistance;
}

bool VehicleEntity::CanActivate() const {
    const BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    // A player who already rides something cannot activate another vehicle.
    return !IsDead() && player && !player->PassengingVehicleEntity();
}

void VehicleEntity::OnActivate() {
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
        player->CallServerEnterVehicle(ObjectId());
}

void VehicleEntity::EntityAwake() {
    DamageableEntity::EntityAwake();
    Owner().SetTag(CurrentGameInstance()->vehicleTag);
    Owner().SetLayer(CurrentGameInstance()->vehicleLayer);
}

void VehicleEntity::OnSetup() {
    DamageableEntity::OnSetup();
    // Clears what an earlier Destroy left behind if the same object is set up again.
    _isDestroyed = false;
    // Taken before anyone can drive off, since a respawn goes back to this place.
    _spawnPosition = Owner().Position();
    // The driver's client owns it, and must not take it along when it leaves.
    Identity().outlivesOwner = true;
    InitStats();
    // One 0 for each seat. Seat indices are uint8_t, so seats past the first 255 get no entry and
    // cannot be used. Clients do not fill the list themselves.
    if (IsServer())
        _syncPassengerIds.Assign(std::vector<uint32_t>(std::min<size_t>(seats.size(), UINT8_MAX)));
    _syncPassengerIds.onOperation.Add(this, &VehicleEntity::SeatPassengers);
    // Has to be undone in OnNetworkDestroy, or the event would go on calling a vehicle that is
    // gone.
    Manager()->Objects().onSpawned.Add(this, &VehicleEntity::OnObjectSpawned);
}

void VehicleEntity::EntityUpdate() {
    DamageableEntity::EntityUpdate();
    if (IsServer() && IsSpawned())
        FreeAbandonedSeats();
}

void VehicleEntity::OnNetworkDestroy(uint8_t reason) {
    // On the server this puts everyone out properly. On a client it does nothing, and the loop
    // below detaches the passengers locally.
    RemoveAllPassengers();
    // A client may lose sight of a vehicle that is still ridden.
    for (BaseGameEntity* passenger : GetAllPassengers()) {
        // Someone who has meanwhile boarded another vehicle must keep that link.
        if (passenger->PassengingVehicleEntity() == this)
            passenger->ClearPassengingVehicle();
    }
    _passengers.clear();
    Manager()->Objects().onSpawned.RemoveAll(this);
    DamageableEntity::OnNetworkDestroy(reason);
}

DamageOutcome VehicleEntity::ApplyReceiveDamage(const DamageHit& hit) {
    // The Miss also tells ReceivedDamage to leave the vehicle alone.
    if (!canBeAttacked)
        return {CombatAmountType::Miss, 0};
    float damage = 0;
    for (const auto& [element, range] : hit.damageAmounts) {
        // Each element is rolled and reduced on its own before the sum goes to the gameplay rule.
        damage += GameDataHelpers::ElementOrDefault(element)->GetDamageReducedByResistance(
            _resistances, _armors, range.Random(hit.randomSeed));
    }
    // Held at 0 or more, so that a strong reduction cannot turn a hit into healing.
    const int32_t totalDamage = std::max(CurrentGameplayRule()->GetTotalDamage(hit, *this, damage), 0);
    SetCurrentHp(CurrentHp() - totalDamage);
    return {CombatAmountType::NormalDamage, totalDamage};
}

void VehicleEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    DamageableEntity::ReceivedDamage(hit, outcome);
    if (outcome.combatAmountType != CombatAmountType::Miss && IsDead())
        Destroy();
}

} // namespace Orvane
