#pragma once

#include "combat/actions/BaseTimedActionComponent.h"
#include "combat/actions/SimulateActionTriggerData.h"
#include "combat/actions/TriggerLedger.h"

namespace Orvane {

class IHitRegistrationManager;

/// A timed action whose triggers launch something: an attack or a skill.
///
/// Only the peer that controls the character fires its triggers. It tells the others, who then launch the same.
class BaseLaunchingActionComponent : public BaseTimedActionComponent {
public:
    void EntityUpdate() override;
    /// The call by which the controlling peer tells the others of a trigger, for a program that speaks for a character
    /// without a copy of it.
    const Engine::NetElement& TriggerRelayCall() const { return _allSimulateActionTrigger; }

protected:
    /// Applies one trigger of an action on this peer.
    using ApplyLaunch = std::function<void(DamageLaunch& launch)>;

    static int32_t DrawSeed() { return Random::Range(INT32_MIN, INT32_MAX); }
    static IHitRegistrationManager& HitRegistrationManager();

    /// A launch that reports its origins and hits to this component.
    DamageLaunch MakeLaunch(int32_t simulateSeed, bool isLeftHand, CharacterItemPtr weapon);
    /// On the server, for a client's action: lets the client claim each of its triggers, and report the hits of
    /// `damageInfo`, which may be null. The claims decide nothing but the moment and the aim.
    void ExpectTriggers(Performance& performance, const DamageLaunch& accepted, ApplyLaunch apply,
                        const DamageInfo* damageInfo, uint8_t fireSpread);
    /// On the peer that controls the character: tells the others of a trigger.
    void RelayTrigger(const DamageLaunch& launch);
    /// On a client that only watches: launches what it has been told of.
    virtual void SimulateTrigger(const SimulateActionTriggerData& data) = 0;
    /// Stops the action, and lets no more of its triggers be claimed.
    void CancelLaunches();
    void ShowWeaponLaunch(const DamageLaunch& launch) const;

    virtual void OnAttackOriginPrepared(ShotId shot, const DamageOrigin& origin);
    virtual void OnAttackHit(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint);

private:
    void AllSimulateActionTrigger(SimulateActionTriggerData data);

    Engine::AllCall<&BaseLaunchingActionComponent::AllSimulateActionTrigger> _allSimulateActionTrigger{
        this, {.channel = BaseGameEntity::STATE_DATA_CHANNEL, .ownerMayCall = true}};
    TriggerLedger _ledger;
};

} // namespace Orvane
