#pragma once

#include "combat/effects/PooledFx.h"
#include "gamedata/damage/DamageHit.h"
#include "gamedata/damage/DamageLaunch.h"

namespace Orvane {

class DamageableHitBox;

/// The base of whatever carries damage through the world after its launch: a missile, an area, a bomb.
class BaseDamageEntity : public PooledFx {
public:
    /// Announces the hit and, on the server, applies it, unless the attacker's client will report it.
    virtual void ApplyDamageTo(DamageableHitBox* target);

protected:
    void Setup(const EntityInfo& instigator, const DamageLaunch& launch);

    static bool IsServer();
    static bool IsClient();
    const EntityInfo& Instigator() const { return _instigator; }

    /// The hit box on an object, unless the object is marked as one that nothing hits.
    static DamageableHitBox* HitBoxOf(SceneObject& object);
    /// Every object with a collider within this distance of the entity, on any layer.
    std::vector<Ref<SceneObject>> ObjectsWithin(float distance) const;

    /// The test of areas and bombs, which may be set to hurt their user and the user's allies.
    bool IsVictim(const DamageableHitBox* target, bool canApplyDamageToUser, bool canApplyDamageToAllies) const;
    /// Damages a victim without asking it again, and without a report.
    void Harm(DamageableHitBox& victim) const;

private:
    EntityInfo _instigator;
    DamageLaunch _launch;
};

} // namespace Orvane
