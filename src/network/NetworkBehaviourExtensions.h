#pragma once

#include "engine/net/NetGameManager.h"

namespace Orvane {
inline namespace NetworkBehaviourExtensions {

/// The component of the spawned object with this id; null if there is no such object, component or manager.
template <class T>
T* TryGetEntityByObjectId(const Engine::NetGameManager* manager, uint32_t objectId) {
    return manager ? manager->Objects().Find<T>(objectId) : nullptr;
}

} // namespace NetworkBehaviourExtensions
} // namespace Orvane
