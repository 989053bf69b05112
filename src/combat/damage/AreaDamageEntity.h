#pragma once

#include "combat/damage/BaseDamageEntity.h"

namespace Orvane::Engine {

class Collider;

} // namespace Orvane::Engine

namespace Orvane {

/// A networked zone that damages, again and again, whoever stands in its trigger. Clients only show it.
class AreaDamageEntity : public BaseDamageEntity {
public:
    bool canApplyDamageToUser = false;
    bool canApplyDamageToAllies = false;
    Event<> onDestroy;

    static void Describe(TypeBuilder<AreaDamageEntity>& type);

    Engine::NetIdentity* Identity() const;
    /// The first damage comes after `applyDuration`.
    virtual void Setup(const EntityInfo& instigator, const DamageLaunch& launch, float areaDuration,
                       float applyDuration);
    void ApplyDamageTo(DamageableHitBox* target) override;

    /// The network pools areas, so this hands the pool's size on to the identity, which it adds if there is none.
    void InitPrefab() override;
    using BaseDamageEntity::PushBack;
    /// Despawns it on every peer.
    void PushBack() override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnPushBack() override;
    virtual void TriggerEnter(Engine::Collider& other);
    virtual void TriggerExit(Engine::Collider& other);

private:
    float _applyDuration = 0;
    double _lastAppliedTime = 0;
    /// In game time. Set on the server, for as long as the area lasts.
    std::optional<double> _endTime;
    /// By the entity's object id: the first of its hit boxes that entered.
    OrderedMap<uint32_t, Ref<DamageableHitBox>> _receivingDamageHitBoxes;
};

} // namespace Orvane
