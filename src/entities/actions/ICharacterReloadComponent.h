/*
 * Sets out what a reload must offer, with no state or logic of its own: starting and cancelling,
 * progress and movement limits, and state sent between peers. The wire methods form two pairs, one
 * for each direction, so a change to what a writer sends needs the same change in its reader.
 */
#pragma once

#include "engine/net/wire/WireRecord.h"
#include "gamedata/Restrictions.h"

namespace Orvane {

/// A character's reloading of a weapon. See ICharacterAttackComponent for what all actions share.
class ICharacterReloadComponent {
public:
    virtual ~ICharacterReloadComponent() = default;

    /// 0 on the client that predicts it.
    virtual int32_t ReloadingAmmoAmount() const = 0;
    virtual bool IsReloading() const = 0;
    virtual double LastReloadEndTime() const = 0;
    virtual float MoveSpeedRateWhileReloading() const = 0;
    virtual MovementRestriction MovementRestrictionWhileReloading() const = 0;
    virtual float ReloadTotalDuration() const = 0;
    virtual void SetReloadTotalDuration(float duration) = 0;
    virtual const std::vector<float>& ReloadTriggerDurations() const = 0;
    // Taken by value, so a caller can move its list in. The getter returns a reference, so copy
    // the list if it must outlast a later change.
    virtual void SetReloadTriggerDurations(std::vector<float> durations) = 0;

    virtual void CancelReload() = 0;
    virtual void ClearReloadStates() = 0;
    virtual void Reload(bool isLeftHand) = 0;

    virtual bool WriteClientReloadState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerReloadState(Engine::WireWriter& writer) = 0;
    virtual void ReadClientReloadStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerReloadStateAtClient(Engine::WireReader& reader) = 0;
};

} // namespace Orvane
