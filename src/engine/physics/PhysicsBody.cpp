/*
 * Guards the values a body is given and takes it into and out of its simulation. A setter that
 * refuses a value keeps the old one. Enabling and disabling both end by rebinding the colliders of
 * the object's tree, after the flag and the simulation are up to date.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/space/PhysicsSystem.h"

namespace Orvane::Engine {

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& type) {
    type.Order(BODY_ORDER);
    type.Field("isKinematic", &PhysicsBody::isKinematic);
    type.Field("constraints", &PhysicsBody::constraints);
    type.Field("mass", &PhysicsBody::_mass);
    type.Field("drag", &PhysicsBody::drag);
    type.Field("angularDrag", &PhysicsBody::angularDrag);
    type.Field("friction", &PhysicsBody::friction);
    type.Field("bounciness", &PhysicsBody::bounciness);
}

void PhysicsBody::SetMass(float mass) {
    if (mass > 0 && std::isfinite(mass))
        _mass.value = mass;
}

void PhysicsBody::AssignVelocity(Vector3 velocity) {
    if (IsWithinWorld(velocity))
        _velocity = velocity;
}

void PhysicsBody::AssignSpin(Vector3 degreesPerSecond) {
    if (IsWithinWorld(degreesPerSecond))
        _spin = degreesPerSecond;
}

void PhysicsBody::AccumulateForce(Vector3 force) {
    // Tests the sum, since two finite forces can overflow together.
    if (Math::IsFinite(_force + force))
        _force += force;
}

void PhysicsBody::OnEnable() {
    _isInWorld = true;
    PhysicsSystem::Get().SimulationOf(Is2D()).Add(*this);
    Collider::RebindTree(Owner());
}

void PhysicsBody::OnDisable() {
    _isInWorld = false;
    // Otherwise a force left over would act once the body is enabled again.
    _force = {};
    PhysicsSystem::Get().SimulationOf(Is2D()).Remove(*this);
    Collider::RebindTree(Owner());
}

} // namespace Orvane::Engine
