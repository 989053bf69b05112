/*
 * Keeps an entity's link to the vehicle it rides, a pointer and a seat index, and handles getting
 * in and out. Everything reads the link through PassengingVehicleEntity, which hides a destroyed
 * vehicle. EnterVehicle and ExitVehicle act on the server alone and pass the network ownership of
 * the vehicle along with the driver's seat.
 */
#include "entities/BaseGameEntity.h"
#include "entities/IDamageableEntity.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

inline namespace VehicleEntityExtensions {

bool IsDriver(const IVehicleEntity* vehicle, uint8_t seatIndex) {
    return vehicle && seatIndex == 0;
}

// IsDriver goes first because it also rules out a null vehicle. A vehicle that is part of the
// scene outlives its driver's exit; a spawned one does not.
bool IsDestroyWhenExit(const IVehicleEntity* vehicle, uint8_t seatIndex) {
    return IsDriver(vehicle, seatIndex) && !vehicle->Identity().IsSceneObject();
}

} // namespace VehicleEntityExtensions

IVehicleEntity* BaseGameEntity::PassengingVehicleEntity() const {
    IVehicleEntity* vehicle = _passengingVehicleEntity;
    return vehicle && !vehicle->Entity()->IsDestroyed() ? vehicle : nullptr;
}

// Gives VehicleSeat::Empty on foot, and also when the index lies outside the vehicle's seats, so
// callers need no check of their own.
const VehicleSeat& BaseGameEntity::PassengingVehicleSeat() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    return vehicle && HasIndex(vehicle->Seats(), _passengingVehicleSeatIndex)
               ? vehicle->Seats()[_passengingVehicleSeatIndex]
               : VehicleSeat::Empty;
}

VehicleType* BaseGameEntity::PassengingVehicleType() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    return vehicle ? vehicle->GetVehicleType() : nullptr;
}

GameEntityModel* BaseGameEntity::PassengingVehicleModel() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    return vehicle ? vehicle->Entity()->Model() : nullptr;
}

SceneObject* BaseGameEntity::CameraTargetTransform() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    if (vehicle && PassengingVehicleSeat().cameraTarget == VehicleSeatCameraTarget::Vehicle)
        return vehicle->Entity()->CameraTargetTransform();
    return cameraTargetTransform;
}

void BaseGameEntity::SetPassengingVehicle(uint8_t seatIndex, IVehicleEntity* vehicle) {
    _passengingVehicleSeatIndex = seatIndex;
    _passengingVehicleEntity = vehicle;
}

bool BaseGameEntity::EnterVehicle(IVehicleEntity* vehicle, uint8_t seatIndex) {
    // A second seat would leave the first one taken for good.
    if (!IsServer() || !vehicle || vehicle->Entity() == this || PassengingVehicleEntity() ||
        !vehicle->IsSeatAvailable(seatIndex))
        return false;
    // Seat 0 drives, so its passenger's connection becomes the owner; other seats leave the
    // ownership as it is.
    if (IsDriver(vehicle, seatIndex))
        vehicle->Identity().SetOwner(ConnectionId());
    vehicle->SetPassenger(seatIndex, *this);
    return true;
}

void BaseGameEntity::ExitVehicle() {
    IVehicleEntity* vehicle = PassengingVehicleEntity();
    if (!vehicle || !IsServer())
        return;
    // Copied before the passenger is removed, because the driver check at the end still needs it.
    const uint8_t seatIndex = _passengingVehicleSeatIndex;
    if (IsDriver(vehicle, seatIndex))
        vehicle->Identity().SetOwner(Engine::SERVER_CONNECTION_ID);
    // The driver takes the whole vehicle along, so the other passengers are let out before it is
    // destroyed.
    if (IsDestroyWhenExit(vehicle, seatIndex)) {
        vehicle->RemoveAllPassengers();
        vehicle->Identity().NetworkDestroy();
        return;
    }
    vehicle->RemovePassenger(seatIndex);
    // A vehicle that stays behind would otherwise keep the motion its driver last gave it.
    if (IsDriver(vehicle, seatIndex))
        vehicle->Entity()->StopMove();
}

// The exit is announced before the teleport, which may have to wait in `_pendingTeleport` until a
// movement is active.
void BaseGameEntity::ExitedVehicle(Vector3 exitPosition, Quaternion exitRotation) {
    CallAllOnExitVehicle();
    Teleport(exitPosition, exitRotation, true);
}

// The dead can't board, while an entity that isn't damageable skips that test. An id that finds no
// spawned vehicle does nothing.
void BaseGameEntity::BoardVehicle(uint32_t objectId, std::optional<uint8_t> seatIndex) {
    const auto* damageable = Cast<IDamageableEntity>(this);
    if (damageable && damageable->IsDead())
        return;
    if (VehicleEntity* vehicle = FindSpawned<VehicleEntity>(objectId))
        vehicle->Board(*this, seatIndex);
}

} // namespace Orvane
