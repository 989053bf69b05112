#pragma once

#include "combat/effects/FxCollection.h"
#include "core/pooling/PoolDescriptor.h"
#include "gamedata/EntityInfo.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// A pooled object that gives a skill's buff to characters, and plays its effects while it is in use.
class BaseBuffEntity : public PoolDescriptor {
public:
    /// Without `applyBuffToEveryone`, only the applier's allies get it.
    virtual void Setup(const EntityInfo& buffApplier, BaseSkill* skill, int32_t skillLevel, bool applyBuffToEveryone);
    /// Only the server does, and only for the living.
    virtual void ApplyBuffTo(BaseCharacterEntity* target);

    /// While it is inactive, the effects wait until it is enabled.
    virtual void PlayFx();
    virtual void StopFx() { Fx().Stop(); }

    void InitPrefab() override;
    void OnGetInstance() override;

protected:
    void OnEnable() override;
    void OnPushBack() override;

    FxCollection& Fx();

private:
    EntityInfo _buffApplier;
    BaseSkill* _skill = nullptr;
    int32_t _skillLevel = 0;
    bool _applyBuffToEveryone = false;
    bool _playFxOnEnable = false;
    std::optional<FxCollection> _fx;
};

} // namespace Orvane
