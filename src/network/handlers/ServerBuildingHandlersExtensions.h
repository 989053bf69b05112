#pragma once

#include "network/handlers/IServerBuildingHandlers.h"

namespace Orvane {
inline namespace ServerBuildingHandlersExtensions {

/// The building with this id, if it is of the class asked for.
template <class T>
T* TryGetBuilding(const IServerBuildingHandlers& handlers, const std::string& id) {
    return dynamic_cast<T*>(handlers.TryGetBuilding(id));
}

} // namespace ServerBuildingHandlersExtensions
} // namespace Orvane
