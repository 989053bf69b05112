#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"

namespace Orvane {

/// Gives a collider's object a body of its own, if it has none, that neither falls nor is pushed.
inline Engine::PhysicsBody& GiveStillBody(Engine::Collider& collider) {
    if (collider.Is2D())
        collider.GetOrAddComponent<Engine::RigidBody2D>()->gravityScale = 0;
    else
        collider.GetOrAddComponent<Engine::RigidBody>()->useGravity = false;
    Engine::PhysicsBody& body = *collider.GetComponent<Engine::PhysicsBody>();
    body.isKinematic = true;
    return body;
}

} // namespace Orvane
