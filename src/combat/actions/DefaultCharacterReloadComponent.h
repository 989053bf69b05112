/*
 * Declares a reload that tracks its own amount and leaves timing, cancelling and the running flag
 * to its base. Many public methods hand out base state under reload names; requests and accepted
 * reloads wait in two slots until a Write method takes them. SetReloadActionStates() is virtual,
 * so a subclass can add to what a start sets.
 */
#pragma once

#include "combat/actions/BaseTimedActionComponent.h"

namespace Orvane {

/// A reload on its way to the other side. A client sends only the hand.
struct ReloadState : Engine::WireRecord<ReloadState> {
    bool isLeftHand = false;
    // Stays 0 in a client's request; the server fills it with what the magazine and the bag allow.
    int32_t reloadingAmmoAmount = 0;

    // The order here is the wire format, for writing and reading alike.
    void Transfer(auto& wire) { wire.Values(isLeftHand, reloadingAmmoAmount); }
};

/// The standard reload: the server moves rounds from the bag into the magazine, an equal part at each trigger.
class DefaultCharacterReloadComponent : public BaseTimedActionComponent, public ICharacterReloadComponent {
public:
    int32_t ReloadingAmmoAmount() const override { return _reloadingAmmoAmount; }
    bool IsReloading() const override { return _isRunning; }
    double LastReloadEndTime() const override { return _endTime; }
    float MoveSpeedRateWhileReloading() const override { return _moveSpeedRate; }
    MovementRestriction MovementRestrictionWhileReloading() const override { return _movementRestriction; }
    float ReloadTotalDuration() const override { return _totalDuration; }
    void SetReloadTotalDuration(float duration) override { _totalDuration = duration; }
    const std::vector<float>& ReloadTriggerDurations() const override { return _triggerDurations; }
    void SetReloadTriggerDurations(std::vector<float> durations) override { _triggerDurations = std::move(durations); }

    void CancelReload() override { CancelAction(); }
    void ClearReloadStates() override;
    void Reload(bool isLeftHand) override;

    bool WriteClientReloadState(Engine::WireWriter& writer) override;
    bool WriteServerReloadState(Engine::WireWriter& writer) override;
    void ReadClientReloadStateAtServer(Engine::WireReader& reader) override;
    void ReadServerReloadStateAtClient(Engine::WireReader& reader) override;

protected:
    virtual void SetReloadActionStates(AnimActionType animActionType, int32_t animActionDataId,
                                       int32_t reloadingAmmoAmount);
    void ProceedReloadStateAtServer(bool isLeftHand);
    // Lets the base clear a reload through its general hook, amount included.
    void ClearActionStates() override { ClearReloadStates(); }

private:
    void StartReload(ReloadState state);
    void Load(const CharacterActionData& action, int32_t rounds);

    // A newer request replaces one that still waits.
    std::optional<ReloadState> _clientState;
    std::optional<ReloadState> _serverState;
    int32_t _reloadingAmmoAmount = 0;
};

} // namespace Orvane
