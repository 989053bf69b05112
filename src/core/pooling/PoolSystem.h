#pragma once

#include "core/pooling/IPoolDescriptor.h"

/// One queue of idle copies for each pooled template. The pools last for one map.
namespace Orvane::PoolSystem {
namespace Detail {

IPoolDescriptor* TakeCopy(IPoolDescriptor& prefab);
void Activate(IPoolDescriptor& instance, Vector3 position, Quaternion rotation);

} // namespace Detail

/// Makes the template's copies ahead of time. A template that has a pool keeps it.
void InitPool(IPoolDescriptor* prefab);

/// The oldest idle copy, or a new one, placed and active. Null for a null template.
template <class T>
T* GetInstance(T* prefab, Vector3 position = {}, Quaternion rotation = {},
               const std::type_identity_t<std::function<void(T&)>>& onBeforeActivated = {}) {
    if (!prefab)
        return nullptr;
    T* instance = dynamic_cast<T*>(Detail::TakeCopy(*prefab));
    if (onBeforeActivated)
        onBeforeActivated(*instance);
    Detail::Activate(*instance, position, rotation);
    return instance;
}

/// Queues a copy, or destroys it when its pool is full. One that is queued already is ignored.
void PushBack(IPoolDescriptor* instance);

/// Destroys every idle copy and forgets every pool.
void Clear();

} // namespace Orvane::PoolSystem
