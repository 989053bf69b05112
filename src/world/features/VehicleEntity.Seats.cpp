/*
 * Tracks who sits where, in two layers. The server writes object ids into the synced list, and
 * SeatPassengers turns them into the map of entities that the rest of the class reads. The two can
 * differ for a while, because an id may arrive before its entity does; a later spawn then runs the
 * matching again. Free seats are judged by the ids, not by the map.
 */
#include "world/features/VehicleEntity.h"
#include "world/Interaction.h"

namespace Orvane {

std::vector<BaseGameEntity*> VehicleEntity::GetAllPassengers() const {
    std::vector<BaseGameEntity*> passengers;
    for (const auto& [seatIndex, passenger] : _passengers) {
        if (passenger)
            passengers.push_back(passenger);
    }
    return passengers;
}

bool VehicleEntity::IsSeatAvailable(uint8_t seatIndex) const {
    // The index has to be checked before the list is read. A destroyed vehicle offers no seat,
    // even while it waits to be removed.
    return !_isDestroyed && _syncPassengerIds.HasIndex(seatIndex) && _syncPassengerIds[seatIndex] == 0;
}

std::optional<uint8_t> VehicleEntity::GetAvailableSeat() const {
    const int seatIndex = IndexOf(_syncPassengerIds, 0u);
    return seatIndex >= 0 && !_isDestroyed ? std::optional<uint8_t>(seatIndex) : std::nullopt;
}

bool VehicleEntity::Board(BaseGameEntity& rider, std::optional<uint8_t> seatIndex) {
    // A driver owns the vehicle, and so can make its calls too.
    if (Cast<VehicleEntity>(&rider) || rider.PassengingVehicleEntity() ||
        !Interaction::RequireReach(rider, *this, GetActivatableDistance()))
        return false;
    if (!seatIndex)
        seatIndex = GetAvailableSeat();
    // Still empty here when the vehicle is full or destroyed.
    return seatIndex && rider.EnterVehicle(this, *seatIndex);
}

void VehicleEntity::SetPassenger(uint8_t seatIndex, BaseGameEntity& entity) {
    // An id already in the seat is overwritten without a check.
    if (IsServer() && _syncPassengerIds.HasIndex(seatIndex))
        _syncPassengerIds.Set(seatIndex, entity.ObjectId());
}

// True means that the seat is empty afterwards, so a seat that was already empty counts as
// success. A client or an index out of range gets false.
bool VehicleEntity::RemovePassenger(uint8_t seatIndex) {
    if (!IsServer() || !_syncPassengerIds.HasIndex(seatIndex))
        return false;
    const uint32_t passengerId = _syncPassengerIds[seatIndex];
    if (passengerId == 0)
        return true;
    // Cleared before the passenger is told, so the list already shows the seat as empty when
    // ExitedVehicle runs.
    _syncPassengerIds.Set(seatIndex, 0);
    // Seat 0 is the driver's. Ownership returns to the server even if the driver's entity can no
    // longer be found.
    if (seatIndex == 0)
        Identity().SetOwner(Engine::SERVER_CONNECTION_ID);
    if (auto* passenger = FindSpawned<BaseGameEntity>(passengerId)) {
        const SceneObject* exit = seats[seatIndex].exitTransform;
        const SceneObject& place = exit ? *exit : *MovementTransform();
        passenger->ExitedVehicle(place.Position(), place.Rotation());
    }
    return true;
}

void VehicleEntity::RemoveAllPassengers() {
    // Changes nothing on a client, where RemovePassenger returns at once.
    for (int seatIndex = 0; seatIndex < _syncPassengerIds.Count(); ++seatIndex)
        RemovePassenger(seatIndex);
}

void VehicleEntity::SeatPassengers() {
    for (int seatIndex = 0; seatIndex < _syncPassengerIds.Count(); ++seatIndex) {
        BaseGameEntity* passenger = FindSpawned<BaseGameEntity>(_syncPassengerIds[seatIndex]);
        // Covers both an empty seat and a passenger that this peer does not have yet.
        if (!passenger) {
            _passengers.erase(seatIndex);
        } else if (passenger != GetPassenger(seatIndex) || passenger->PassengingVehicleEntity() != this) {
            // Reached when the seat has someone new, or when its passenger does not point back to
            // this vehicle. Pairs that already match are left alone, so repeated calls are cheap.
            _passengers.insert_or_assign(seatIndex, passenger);
            passenger->SetPassengingVehicle(seatIndex, this);
        }
    }
}

void VehicleEntity::OnObjectSpawned(const Engine::NetIdentity& identity) {
    // A passenger can reach a client after its vehicle has.
    if (Contains(_syncPassengerIds, identity.ObjectId()))
        SeatPassengers();
}

void VehicleEntity::FreeAbandonedSeats() {
    for (int seatIndex = 0; seatIndex < _syncPassengerIds.Count(); ++seatIndex) {
        const uint32_t passengerId = _syncPassengerIds[seatIndex];
        if (passengerId == 0 || FindSpawned<BaseGameEntity>(passengerId))
            continue;
        // The entity is gone, so this only clears the id and, for seat 0, takes back ownership.
        // Without it the seat would stay taken for good.
        RemovePassenger(seatIndex);
        if (IsDestroyWhenExit(this, seatIndex))
            NetworkDestroy();
    }
}

} // namespace Orvane
