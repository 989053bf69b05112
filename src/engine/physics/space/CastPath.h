#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/physics/Queries.h"

namespace Orvane::Engine {

/// The line of a cast, checked: it is finite, and its direction is of length 1 unless it has no length at all.
struct CastPath {
    Ray ray;
    float length = 0;

    static std::optional<CastPath> Of(const Ray& ray, float maxDistance) {
        constexpr float MAX_LENGTH = 4e5f;
        if (!IsWithinWorld(ray.origin) || !Math::IsFinite(ray.direction) || !(maxDistance >= 0))
            return std::nullopt;
        const Vector3 direction = Math::Normalize(ray.direction);
        return CastPath{{ray.origin, direction}, direction == Vector3() ? 0 : std::min(maxDistance, MAX_LENGTH)};
    }

    /// How much of it can matter to something within these bounds. A shorter line keeps more precision.
    float LengthToward(const Bounds& bounds, float margin = 0) const {
        return std::min(length, Math::Distance(ray.origin, bounds.center) + Math::Length(bounds.size) + margin + 1);
    }
};

} // namespace Orvane::Engine
