/*
 * Registers the collider, body, mover and contact event types with Types, so that content can use
 * them. A physics type that content should create has to be added to one of these lists, and its
 * header included above.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TileMapCollider2D.h"

namespace Orvane::Engine {

void RegisterPhysicsTypes() {
    Types::Register<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, HeightField, HeightFieldCollider>();
    Types::Register<BoxCollider2D, CircleCollider2D, CapsuleCollider2D, TileMapCollider2D>();
    Types::Register<RigidBody, RigidBody2D, CapsuleMover, ContactEvents>();
}

} // namespace Orvane::Engine
