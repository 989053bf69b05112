/*
 * Connects the triggers of a timed action with the launches they cause on each peer. The
 * controlling peer relays a trigger through the all-call; on the server that relay is a claim
 * against the ledger that ExpectTriggers has opened, and on a watching client it goes to
 * SimulateTrigger. The launches report back through the callbacks set in MakeLaunch: the server
 * uses the origins of a client's shots, and the predicting client passes on its hits.
 */
#include "combat/actions/BaseLaunchingActionComponent.h"

#include "combat/hits/IHitRegistrationManager.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "models/BaseCharacterModel.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

IHitRegistrationManager& BaseLaunchingActionComponent::HitRegistrationManager() {
    return *CurrentGameManager()->HitRegistrationManager();
}

void BaseLaunchingActionComponent::EntityUpdate() {
    // The ledger is settled by the same unscaled clock that stamps the claims and the due times;
    // mixing in scaled time would make them incomparable.
    _ledger.Settle(Time::UnscaledNow());
}

// Fills in only what all triggers of an action share. The caller still has to set the trigger
// index, the aim and the damage.
DamageLaunch BaseLaunchingActionComponent::MakeLaunch(int32_t simulateSeed, bool isLeftHand, CharacterItemPtr weapon) {
    DamageLaunch launch{.isLeftHand = isLeftHand, .weapon = std::move(weapon), .simulateSeed = simulateSeed};
    // A missile may outlive the character that fired it.
    launch.onOriginPrepared = [self = Ref(this)](ShotId shot, const DamageOrigin& origin) {
        if (self)
            self->OnAttackOriginPrepared(shot, origin);
    };
    launch.onHit = [self = Ref(this)](ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint) {
        if (self)
            self->OnAttackHit(shot, objectId, hitBoxIndex, hitPoint);
    };
    return launch;
}

// Must be called before the performance is handed to Perform, because it works partly through
// onScheduled. The ledger entry is opened at once under the seed, while the due times follow when
// the durations are known, which may be later. `damageInfo` is kept as a plain pointer and has to
// stay valid until then.
void BaseLaunchingActionComponent::ExpectTriggers(Performance& performance, const DamageLaunch& accepted,
                                                  ApplyLaunch apply, const DamageInfo* damageInfo, uint8_t fireSpread) {
    // Kept once for the ledger and the schedule: a launch's copy takes memory for its damage.
    const auto kept = std::make_shared<const DamageLaunch>(accepted);
    _ledger.Open(accepted.simulateSeed,
                 [this, kept, apply = std::move(apply)](uint8_t triggerIndex, const AimPosition& aimPosition) {
                     // Each trigger gets a launch of its own, since applying it may change it: an
                     // attack adds the ammunition's damage, which must not pile up from one
                     // trigger to the next.
                     DamageLaunch launch = *kept;
                     launch.triggerIndex = triggerIndex;
                     launch.aimPosition = aimPosition;
                     if (!Entity()->IsDead())
                         apply(launch);
                 });
    performance.onScheduled = [this, kept, damageInfo, fireSpread](const std::vector<double>& dueTimes) {
        if (damageInfo) {
            // The schedule may use fewer triggers than there are durations, because it stops at
            // the total duration, so the list is cut to the same length.
            const auto triggerDurations = std::span(_triggerDurations).first(dueTimes.size());
            HitRegistrationManager().PrepareHitRegValidatation(*Entity(), *kept, triggerDurations, fireSpread,
                                                               *damageInfo);
        }
        _ledger.Schedule(kept->simulateSeed, dueTimes);
    };
}

void BaseLaunchingActionComponent::RelayTrigger(const DamageLaunch& launch) {
    _allSimulateActionTrigger(SimulateActionTriggerData::Of(launch));
}

void BaseLaunchingActionComponent::AllSimulateActionTrigger(SimulateActionTriggerData data) {
    // An aim with an infinite or undefined component is dropped before it can reach the ledger or
    // a launch. A peer that controls the character matches neither branch below, as it has already
    // applied the trigger itself.
    if (!data.aimPosition.IsFinite())
        return;
    if (ActsForClient())
        _ledger.Claim(data.simulateSeed, data.triggerIndex, data.aimPosition, Time::UnscaledNow());
    else if (IsWatching())
        SimulateTrigger(data);
}

void BaseLaunchingActionComponent::CancelLaunches() {
    CancelAction();
    // Done even when no run is live and CancelAction has returned early, because claims may still
    // be open after the last run has ended.
    _ledger.Clear();
}

void BaseLaunchingActionComponent::ShowWeaponLaunch(const DamageLaunch& launch) const {
    const IWeaponItem* weaponItem = launch.weapon->GetWeaponItem();
    ShowOnWeapon([&](BaseCharacterModel& model) { model.PlayEquippedWeaponLaunch(launch.isLeftHand); },
                 weaponItem ? weaponItem->LaunchClip() : nullptr);
}

void BaseLaunchingActionComponent::OnAttackOriginPrepared(ShotId shot, const DamageOrigin& origin) {
    if (ActsForClient())
        HitRegistrationManager().PrepareHitRegOrigin(*Entity(), shot, origin.position, origin.direction);
}

void BaseLaunchingActionComponent::OnAttackHit(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint) {
    if (IsPredicting())
        HitRegistrationManager().PrepareToRegister(shot, objectId, hitBoxIndex, hitPoint);
}

} // namespace Orvane
