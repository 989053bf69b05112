#pragma once

#include "engine/physics/PhysicsBody.h"

namespace Orvane::Engine {

/// A body of the 2D world. It leaves its object's z alone.
class RigidBody2D : public PhysicsBody {
public:
    float gravityScale = 1;

    static void Describe(TypeBuilder<RigidBody2D>& type) {
        type.Base<PhysicsBody>();
        type.Field("gravityScale", &RigidBody2D::gravityScale);
    }

    bool Is2D() const override { return true; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { AssignVelocity({velocity, 0}); }
    /// Degrees a second about Z.
    float AngularVelocity() const { return _spin.z; }
    void SetAngularVelocity(float degreesPerSecond) { AssignSpin({0, 0, degreesPerSecond}); }

    void AddImpulse(Vector2 impulse) { SetVelocity(Velocity() + impulse / Mass()); }
    /// Acts throughout the next physics step.
    void AddForce(Vector2 force) { AccumulateForce({force, 0}); }

protected:
    float GravityShare() const override { return gravityScale; }
};

} // namespace Orvane::Engine
