#pragma once

#include "entities/movement/builtin/BaseBuiltInEntityMovement3D.h"

namespace Orvane::Engine {
class CapsuleCollider;
class RigidBody;
} // namespace Orvane::Engine

namespace Orvane {

/// Moves a 3D entity that is a kinematic body with a capsule collider. Nothing presses it to the ground.
class RigidBodyEntityMovement : public BaseBuiltInEntityMovement3D {
public:
    RigidBodyEntityMovement() { stickGroundForce = 0; }

    Engine::RigidBody* CacheRigidbody() const { return _cacheRigidbody; }
    Engine::CapsuleCollider* CacheCapsuleCollider() const { return _cacheCapsuleCollider; }
    Engine::CapsuleMover* CacheCapsuleMover() const { return Mover(); }

    bool GroundCheck() override;
    Bounds GetBounds() override;

protected:
    Engine::CapsuleMover& SetUpBody() override;
    void ComponentOnEnable() override;
    void ComponentOnDisable() override;

private:
    Ref<Engine::RigidBody> _cacheRigidbody;
    Ref<Engine::CapsuleCollider> _cacheCapsuleCollider;
};

} // namespace Orvane
