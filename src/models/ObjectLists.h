#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Skips the entries that are empty.
inline void SetAllActive(std::span<const Ref<SceneObject>> objects, bool isActive) {
    for (SceneObject* object : objects) {
        if (object)
            object->SetActive(isActive);
    }
}

} // namespace Orvane
