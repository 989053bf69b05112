#pragma once

#include "engine/base/Geometry.h"

namespace Orvane {

/// The body that a component lends to the shared 3D movement.
class IBuiltInEntityMovement3D {
public:
    virtual ~IBuiltInEntityMovement3D() = default;

    virtual bool GroundCheck() = 0;
    /// Moves by a displacement, colliding.
    virtual void Move(Engine::Vector3 motion) = 0;
    virtual void RotateY(float yAngle) = 0;
    virtual void OnJumpForceApplied() = 0;
    virtual Engine::Bounds GetBounds() = 0;
};

} // namespace Orvane
