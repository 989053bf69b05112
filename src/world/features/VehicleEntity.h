#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/DamageableEntity.h"
#include "entities/IVehicleEntity.h"
#include "entities/VehicleSeat.h"
#include "gamedata/buffs/Buff.h"
#include "records/entries/CalculatedBuff.h"

namespace Orvane {

enum class VehicleMoveSpeedType : uint8_t { FixedMovedSpeed, BasedOnDriverMoveSpeed };

/// A cart, a boat or a horse. Whoever has the first seat steers it. One that belongs to the scene comes back when it
/// has been destroyed; one that was spawned goes when its driver does.
class VehicleEntity : public DamageableEntity, public IVehicleEntity, public IActivatableEntity {
public:
    VehicleType* vehicleType = nullptr;
    VehicleMoveSpeedType moveSpeedType = VehicleMoveSpeedType::FixedMovedSpeed;
    float moveSpeed = 5;
    float driverMoveSpeedRate = 1.5f;
    std::vector<VehicleSeat> seats;
    bool canBeAttacked = false;
    /// At which the four below are taken.
    int32_t level = 0;
    IncrementalInt hp;
    std::vector<ResistanceIncremental> resistances;
    std::vector<ArmorIncremental> armors;
    /// For every passenger.
    Buff buff;
    float destroyDelay = 2;
    float destroyRespawnDelay = 5;
    Event<> onVehicleDestroy;

    static void Describe(TypeBuilder<VehicleEntity>& type);

    VehicleType* GetVehicleType() const override { return vehicleType; }
    const std::vector<VehicleSeat>& Seats() const override { return seats; }
    bool HasDriver() const override { return GetPassenger(0) != nullptr; }
    bool IsAttackable(uint8_t seatIndex) const override {
        return HasIndex(seats, seatIndex) && seats[seatIndex].canAttack;
    }
    BaseGameEntity* GetPassenger(uint8_t seatIndex) const override { return ValueOr(_passengers, seatIndex); }
    std::vector<BaseGameEntity*> GetAllPassengers() const override;
    bool IsSeatAvailable(uint8_t seatIndex) const override;
    std::optional<uint8_t> GetAvailableSeat() const override;
    const CalculatedBuff& GetBuff() const override;
    virtual bool IsDestroyWhenDriverExit() const { return false; }

    // On the server.
    /// Seats a rider who is near and on foot: in that seat if it is free, or without one in the first that is.
    bool Board(BaseGameEntity& rider, std::optional<uint8_t> seatIndex = {});
    void SetPassenger(uint8_t seatIndex, BaseGameEntity& entity) override;
    bool RemovePassenger(uint8_t seatIndex) override;
    void RemoveAllPassengers() override;
    const ElementAmounts& Resistances() const { return _resistances; }
    const ElementAmounts& Armors() const { return _armors; }
    Vector3 SpawnPosition() const { return _spawnPosition; }
    virtual void InitStats();
    virtual void Destroy();

    using BaseGameEntity::GetMoveSpeed;
    float GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const override;
    bool CanMove() const override { return HasDriver() && GetPassenger(0)->CanMove(); }
    bool CanJump() const override { return true; }
    bool CanTurn() const override { return true; }
    bool IsImmune() const override { return DamageableEntity::IsImmune() || !canBeAttacked; }
    int32_t MaxHp() const override { return canBeAttacked ? hp.GetAmount(level) : 1; }

    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return true; }
    bool ShouldBeAttackTarget() const override { return HasDriver() && canBeAttacked && !IsDead(); }
    bool ShouldNotActivateAfterFollowed() const override { return false; }
    bool CanActivate() const override;
    void OnActivate() override;

protected:
    void EntityAwake() override;
    void OnSetup() override;
    void EntityUpdate() override;
    void OnNetworkDestroy(uint8_t reason) override;
    DamageOutcome ApplyReceiveDamage(const DamageHit& hit) override;
    void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) override;

private:
    void AllOnVehicleDestroy() { onVehicleDestroy.Raise(); }
    /// Makes the passengers match the list of ids, as far as this peer can see them.
    void SeatPassengers();
    void OnObjectSpawned(const Engine::NetIdentity& identity);
    void FreeAbandonedSeats();

    /// One for each seat; 0 for an empty one.
    Engine::SyncList<uint32_t> _syncPassengerIds{this};
    Engine::AllCall<&VehicleEntity::AllOnVehicleDestroy> _allOnVehicleDestroy{this};
    OrderedMap<uint8_t, Ref<BaseGameEntity>> _passengers;
    ElementAmounts _resistances;
    ElementAmounts _armors;
    Vector3 _spawnPosition;
    bool _isDestroyed = false;
    mutable std::optional<CalculatedBuff> _cacheBuff;
};

/// The vehicle that a mount's item or skill puts under its user.
class MountEntity : public VehicleEntity {};

} // namespace Orvane
