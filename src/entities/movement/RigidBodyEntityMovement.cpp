/*
 * Backs the 3D movement with a rigid body, a capsule collider and a CapsuleMover, and switches the
 * collider on and off along with the movement.
 */
#include "entities/movement/RigidBodyEntityMovement.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"

namespace Orvane {

Engine::CapsuleMover& RigidBodyEntityMovement::SetUpBody() {
    _cacheRigidbody = GetOrAddComponent<Engine::RigidBody>();
    _cacheCapsuleCollider = GetOrAddComponent<Engine::CapsuleCollider>();
    auto* mover = GetComponent<Engine::CapsuleMover>();
    if (!mover) {
        const Engine::CapsuleCollider& capsule = *_cacheCapsuleCollider;
        mover = AddComponent<Engine::CapsuleMover>();
        // Only a new mover takes its shape from the collider, which is therefore fetched first; a
        // mover that is already on the object keeps its own.
        mover->SetShape(capsule.Radius(), capsule.Height(), capsule.Center(),
                        {.resolvePenetration = true, .updateGrounded = true});
    }
    return *mover;
}

void RigidBodyEntityMovement::ComponentOnEnable() {
    BaseBuiltInEntityMovement3D::ComponentOnEnable();
    _cacheCapsuleCollider->SetEnabled(true);
}

void RigidBodyEntityMovement::ComponentOnDisable() {
    BaseBuiltInEntityMovement3D::ComponentOnDisable();
    // A passenger's capsule would be in its own vehicle's way.
    _cacheCapsuleCollider->SetEnabled(false);
}

bool RigidBodyEntityMovement::GroundCheck() {
    return Mover()->IsGrounded();
}

Bounds RigidBodyEntityMovement::GetBounds() {
    // The collider's box and not the mover's, unlike in CharacterControllerEntityMovement.
    return _cacheCapsuleCollider->GetBounds();
}

} // namespace Orvane
