#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A component whose object comes from a pool: the template, and each of its copies.
class IPoolDescriptor {
public:
    virtual ~IPoolDescriptor() = default;

    /// The template of a copy; null on the template itself.
    virtual IPoolDescriptor* ObjectPrefab() const = 0;
    virtual void SetObjectPrefab(IPoolDescriptor* prefab) = 0;
    virtual SceneObject& PooledObject() const = 0;
    /// How many idle copies the pool keeps.
    virtual int PoolSize() const = 0;

    /// Whether the copy lies idle in its pool. Only the pool sets this.
    virtual bool IsQueued() const = 0;
    virtual void SetQueued(bool isQueued) = 0;

    /// Called on the template when its pool is built.
    virtual void InitPrefab() = 0;
    /// Called on a copy each time it is handed out, once it is in place and active.
    virtual void OnGetInstance() = 0;
};

/// Something that will take objects from pools, so that they can be built beforehand.
class IPoolDescriptorCollection {
public:
    virtual ~IPoolDescriptorCollection() = default;

    virtual std::vector<IPoolDescriptor*> PoolDescriptors() const = 0;
};

} // namespace Orvane
