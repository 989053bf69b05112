#pragma once

#include "engine/physics/PhysicsBody.h"

namespace Orvane::Engine {

/// A body of the 3D world. A mesh collider on a dynamic one collides as the box round it.
class RigidBody : public PhysicsBody {
public:
    bool useGravity = true;

    static void Describe(TypeBuilder<RigidBody>& type) {
        type.Base<PhysicsBody>();
        type.Field("useGravity", &RigidBody::useGravity);
    }

    bool Is2D() const override { return false; }

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { AssignVelocity(velocity); }
    /// Degrees a second about each world axis.
    Vector3 AngularVelocity() const { return _spin; }
    void SetAngularVelocity(Vector3 degreesPerSecond) { AssignSpin(degreesPerSecond); }

    void AddImpulse(Vector3 impulse) { AssignVelocity(_velocity + impulse / Mass()); }
    /// Acts throughout the next physics step.
    void AddForce(Vector3 force) { AccumulateForce(force); }

protected:
    float GravityShare() const override { return useGravity ? 1 : 0; }
};

} // namespace Orvane::Engine
