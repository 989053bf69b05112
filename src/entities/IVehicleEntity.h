#pragma once

#include "entities/IGameEntity.h"
#include "entities/VehicleSeat.h"

namespace Orvane {

class CalculatedBuff;

/// An entity that others ride.
class IVehicleEntity : public virtual IGameEntity {
public:
    virtual VehicleType* GetVehicleType() const = 0;
    virtual const std::vector<VehicleSeat>& Seats() const = 0;
    virtual bool HasDriver() const = 0;
    /// Whether the passenger of that seat may attack.
    virtual bool IsAttackable(uint8_t seatIndex) const = 0;
    virtual BaseGameEntity* GetPassenger(uint8_t seatIndex) const = 0;
    virtual std::vector<BaseGameEntity*> GetAllPassengers() const = 0;
    virtual bool IsSeatAvailable(uint8_t seatIndex) const = 0;
    /// The lowest free seat.
    virtual std::optional<uint8_t> GetAvailableSeat() const = 0;
    /// What every passenger gets.
    virtual const CalculatedBuff& GetBuff() const = 0;

    // On the server.
    virtual void SetPassenger(uint8_t seatIndex, BaseGameEntity& entity) = 0;
    virtual bool RemovePassenger(uint8_t seatIndex) = 0;
    virtual void RemoveAllPassengers() = 0;
};

inline namespace VehicleEntityExtensions {

bool IsDriver(const IVehicleEntity* vehicle, uint8_t seatIndex);
/// A vehicle that was spawned, as a mount is, goes when its driver gets off.
bool IsDestroyWhenExit(const IVehicleEntity* vehicle, uint8_t seatIndex);

} // namespace VehicleEntityExtensions
} // namespace Orvane
