#pragma once

#include "combat/effects/FxCollection.h"
#include "core/pooling/PoolDescriptor.h"

namespace Orvane {

/// The base of pooled objects whose particles and sounds play while they are out of their pool.
class PooledFx : public PoolDescriptor {
public:
    FxCollection& GetFxCollection();

    void InitPrefab() override;
    void OnGetInstance() override;
    /// Starts them now or, if the object is not active, when it next is.
    virtual void PlayFx();
    virtual void StopFx() { GetFxCollection().Stop(); }

protected:
    void OnEnable() override;
    void OnPushBack() override;

private:
    std::optional<FxCollection> _fxCollection;
    bool _playFxOnEnable = false;
};

} // namespace Orvane
