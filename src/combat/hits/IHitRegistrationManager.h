#pragma once

#include "combat/hits/HitRegisterMessage.h"
#include "gamedata/EntityInfo.h"
#include "gamedata/damage/DamageLaunch.h"

namespace Orvane {

class BaseDamageEntity;
struct DamageInfo;

/// A player's hits are found by that player's client, which sees the targets where the player aimed at them. This
/// gathers them on the client, and on the server checks each against the attack that the server accepted.
class IHitRegistrationManager {
public:
    virtual ~IHitRegistrationManager() = default;

    /// Whether the damage of this entity waits for its owner's report, instead of being applied when it strikes.
    virtual bool WillProceedHitRegByClient(const BaseDamageEntity* damageEntity,
                                           const EntityInfo& attackerInfo) const = 0;

    // On the server, for a character that a client controls.
    /// `attack` supplies the seed, the damage, the weapon and the skill.
    virtual void PrepareHitRegValidatation(BaseGameEntity& attacker, const DamageLaunch& attack,
                                           std::span<const float> triggerDurations, uint8_t fireSpread,
                                           const DamageInfo& damageInfo) = 0;
    /// Adds the damage of the ammunition that one trigger has used.
    virtual void IncreasePreparedDamageAmounts(BaseGameEntity& attacker, ShotId shot,
                                               const DamageAmounts& increaseDamageAmounts) = 0;
    /// Notes that the server has fired this shot too, without which none of its hits count.
    virtual void PrepareHitRegOrigin(BaseGameEntity& attacker, ShotId shot, Vector3 position, Vector3 direction) = 0;
    /// Applies the hits that pass, and drops the others in silence.
    virtual void Register(BaseGameEntity* attacker, const HitRegisterMessage& message) = 0;

    // On the client that controls the character.
    virtual void PrepareToRegister(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint) = 0;
    virtual void SendHitRegToServer() = 0;

    virtual void ClearData() = 0;
};

} // namespace Orvane
