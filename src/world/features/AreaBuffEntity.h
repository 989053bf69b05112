#pragma once

#include "world/features/BaseBuffEntity.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane {

/// A networked trigger that stays for a while, and again and again buffs whoever stands in it. It lives in the pool of
/// its network identity.
class AreaBuffEntity : public BaseBuffEntity {
public:
    /// Raised when its time is up.
    Event<> onDestroy;

    static void Describe(TypeBuilder<AreaBuffEntity>& type);

    /// Null on a template that has not been through InitPrefab.
    Engine::NetIdentity* Identity() const;

    using BaseBuffEntity::Setup;
    /// The first buff comes one `applyDuration` from now.
    virtual void Setup(const EntityInfo& buffApplier, BaseSkill* skill, int32_t skillLevel, bool applyBuffToEveryone,
                       float areaDuration, float applyDuration);

    void InitPrefab() override;
    using BaseBuffEntity::PushBack;
    void PushBack() override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnPushBack() override;
    virtual void TriggerEnter(const Engine::Collider& other);
    virtual void TriggerExit(const Engine::Collider& other);

private:
    float _applyDuration = 0;
    double _lastAppliedTime = 0;
    OrderedSet<Ref<BaseCharacterEntity>> _receivingBuffCharacters;
};

} // namespace Orvane
