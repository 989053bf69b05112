#pragma once

#include "combat/damage/BaseDamageEntity.h"

namespace Orvane {

/// A bomb: it is thrown, left to physics, and explodes when its fuse has burnt. Only the server's copy hurts.
class ThrowableDamageEntity : public BaseDamageEntity {
public:
    bool canApplyDamageToUser = false;
    bool canApplyDamageToAllies = false;
    /// The seconds for which it stays after the explosion.
    float destroyDelay = 0;
    Event<> onExploded;
    Event<> onDestroy;
    float explodeDistance = 0;

    static void Describe(TypeBuilder<ThrowableDamageEntity>& type);

    virtual void Setup(const EntityInfo& instigator, const DamageLaunch& launch, float throwForce, float lifetime);

protected:
    void Update() override;
    void OnPushBack() override;

    virtual DamageableHitBox* FindTargetHitBox(SceneObject& other) const;
    virtual bool FindAndApplyDamage(SceneObject& other, std::vector<uint32_t>& alreadyHitObjects);
    virtual void Explode();
    virtual void ExplodeApplyDamage();

private:
    void Throw(float force);

    /// Set while the fuse burns.
    std::optional<double> _explodeTime;
};

} // namespace Orvane
