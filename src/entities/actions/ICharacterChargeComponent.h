#pragma once

#include "engine/net/wire/WireRecord.h"
#include "gamedata/Restrictions.h"

namespace Orvane {

/// A character's drawing of a weapon that fires on release. See ICharacterAttackComponent for what all actions share.
class ICharacterChargeComponent {
public:
    virtual ~ICharacterChargeComponent() = default;

    virtual bool IsCharging() const = 0;
    /// Whether it has charged for as long as the weapon needs.
    virtual bool WillDoActionWhenStopCharging() const = 0;
    virtual float MoveSpeedRateWhileCharging() const = 0;
    virtual MovementRestriction MovementRestrictionWhileCharging() const = 0;

    virtual void ClearChargeStates() = 0;
    virtual void StartCharge(bool isLeftHand) = 0;
    virtual void StopCharge() = 0;

    virtual bool WriteClientStartChargeState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerStartChargeState(Engine::WireWriter& writer) = 0;
    virtual bool WriteClientStopChargeState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerStopChargeState(Engine::WireWriter& writer) = 0;
    virtual void ReadClientStartChargeStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerStartChargeStateAtClient(Engine::WireReader& reader) = 0;
    virtual void ReadClientStopChargeStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerStopChargeStateAtClient(Engine::WireReader& reader) = 0;
};

} // namespace Orvane
