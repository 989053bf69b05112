#pragma once

#include <array>
#include <span>

#include "engine/base/Geometry.h"

namespace Orvane::Engine::Platform {

/// The space that a projection shows.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip) {
        const Matrix4 rows = glm::transpose(worldToClip);
        for (int axis = 0; axis < 3; ++axis) {
            _planes[2 * axis] = rows[3] + rows[axis];
            _planes[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    /// False only when the box is certainly outside, or is not a number. Without `farther`, the far plane is left out.
    bool MayShow(const Bounds& box, bool farther = true) const {
        const Vector3 extents = box.Extents();
        for (const Vector4& plane : std::span(_planes).first(farther ? 6 : 5)) {
            const Vector3 normal(plane);
            if (!(glm::dot(normal, box.center) + glm::dot(glm::abs(normal), extents) + plane.w >= 0))
                return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> _planes;
};

} // namespace Orvane::Engine::Platform
