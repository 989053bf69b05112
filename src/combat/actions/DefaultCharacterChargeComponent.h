/*
 * Keeps the state of one weapon charge and two slots for messages about it. The client and server
 * Write methods share WriteStart() and WriteStop(), differing just in the slot they pass. While a
 * charge runs, callers read its movement limits and ask by the clock whether it is full; filling
 * up does not end it, so _isCharging stays true until the states are cleared.
 */
#pragma once

#include "combat/actions/BaseCharacterActionComponent.h"

namespace Orvane {

/// The start or the end of a charge, waiting to be sent.
struct ChargeState {
    // Decides which writer takes the state, WriteStart() or WriteStop(). The hand is used for a
    // start only.
    bool isStopping = false;
    bool isLeftHand = false;
};

/// The standard charge. It has no timing of its own: it lasts until it is stopped.
class DefaultCharacterChargeComponent : public BaseCharacterActionComponent, public ICharacterChargeComponent {
public:
    bool IsCharging() const override { return _isCharging; }
    bool WillDoActionWhenStopCharging() const override { return IsChargedWithin(0); }
    float MoveSpeedRateWhileCharging() const override { return _moveSpeedRate; }
    MovementRestriction MovementRestrictionWhileCharging() const override { return _movementRestriction; }
    /// Whether it is charging, and has no more than these seconds to go.
    bool IsChargedWithin(double seconds) const { return _isCharging && Time::UnscaledNow() + seconds >= _chargedTime; }

    // The other fields keep their last values; IsChargedWithin() tests this flag first, so an old
    // _chargedTime has no effect.
    void ClearChargeStates() override { _isCharging = false; }
    void StartCharge(bool isLeftHand) override;
    void StopCharge() override;

    bool WriteClientStartChargeState(Engine::WireWriter& writer) override { return WriteStart(_clientState, writer); }
    bool WriteServerStartChargeState(Engine::WireWriter& writer) override { return WriteStart(_serverState, writer); }
    // A stop has no payload: the returned true is all that says one was waiting.
    bool WriteClientStopChargeState(Engine::WireWriter& writer) override { return WriteStop(_clientState); }
    bool WriteServerStopChargeState(Engine::WireWriter& writer) override { return WriteStop(_serverState); }
    void ReadClientStartChargeStateAtServer(Engine::WireReader& reader) override;
    void ReadServerStartChargeStateAtClient(Engine::WireReader& reader) override;
    void ReadClientStopChargeStateAtServer(Engine::WireReader& reader) override { ProceedStopChargeStateAtServer(); }
    void ReadServerStopChargeStateAtClient(Engine::WireReader& reader) override;

protected:
    void ProceedStartChargeStateAtServer(bool isLeftHand);
    void ProceedStopChargeStateAtServer();

private:
    bool WriteStart(std::optional<ChargeState>& slot, Engine::WireWriter& writer);
    bool WriteStop(std::optional<ChargeState>& slot);
    void PlayChargeAnimation(bool isLeftHand);
    void StopChargeAnimation();

    std::optional<ChargeState> _clientState;
    std::optional<ChargeState> _serverState;
    bool _isCharging = false;
    double _chargedTime = 0;
    float _moveSpeedRate = 1;
    MovementRestriction _movementRestriction;
};

} // namespace Orvane
