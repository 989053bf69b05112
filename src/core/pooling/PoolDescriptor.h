#pragma once

#include "core/pooling/IPoolDescriptor.h"

namespace Orvane {

/// The base of short-lived objects, such as effects and missiles, that are reused instead of destroyed.
class PoolDescriptor : public Component, public IPoolDescriptor {
public:
    int poolSize = 30;
    Event<> onInitPrefab;
    Event<> onGetInstance;
    Event<> onPushBack;

    static void Describe(TypeBuilder<PoolDescriptor>& type);

    IPoolDescriptor* ObjectPrefab() const final { return _objectPrefab; }
    void SetObjectPrefab(IPoolDescriptor* prefab) final { _objectPrefab = prefab; }
    SceneObject& PooledObject() const final { return Owner(); }
    int PoolSize() const final { return poolSize; }
    bool IsQueued() const final { return _isQueued; }
    void SetQueued(bool isQueued) final;

    void InitPrefab() override { onInitPrefab.Raise(); }
    void OnGetInstance() override { onGetInstance.Raise(); }

    /// Returns it to its pool, unless it is there already.
    virtual void PushBack();
    /// The same after a delay in game time, unless it has been returned meanwhile.
    void PushBack(float delay);

protected:
    virtual void OnPushBack() { onPushBack.Raise(); }

private:
    Ref<IPoolDescriptor> _objectPrefab;
    bool _isQueued = false;
    /// Tells one use of the copy from the next.
    uint32_t _lease = 0;
};

} // namespace Orvane
