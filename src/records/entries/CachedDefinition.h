#pragma once

#include "engine/base/Containers.h"

#include <cstdint>

namespace Orvane {

/// Remembers which definition an entry's data id named, so that asking every frame does not search a registry.
template <class Definition>
class CachedDefinition {
public:
    /// Null when the id is not registered.
    Definition* Get(const auto& registry, int32_t dataId) const {
        if (!_definition || _dataId != dataId) {
            _definition = Engine::ValueOr(registry, dataId);
            _dataId = dataId;
        }
        return _definition;
    }

private:
    mutable Definition* _definition = nullptr;
    mutable int32_t _dataId = 0;
};

} // namespace Orvane
