#pragma once

#include "engine/physics/Positive.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// The world axes along and about which a body is held still. A 2D body heeds PositionX, PositionY and RotationZ.
enum class Freeze : uint8_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};
ORVANE_FLAGS(Freeze)

/// Joins the colliders on and below its object into one thing that moves. A dynamic body falls, collides and is pushed;
/// a kinematic one goes where its pose or its velocity takes it. Values that are not finite are ignored.
class PhysicsBody : public Component {
public:
    bool isKinematic = false;
    Freeze constraints = Freeze::None;
    /// The share of its speed that it loses in a second, roughly.
    float drag = 0;
    float angularDrag = 0.05f;
    float friction = 0.6f;
    /// From 0, which does not bounce, to 1, which loses nothing.
    float bounciness = 0;

    static void Describe(TypeBuilder<PhysicsBody>& type);

    virtual bool Is2D() const = 0;

    float Mass() const { return _mass.value; }
    void SetMass(float mass);
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    bool IsInWorld() const { return _isInWorld; }

protected:
    /// How strongly gravity pulls it.
    virtual float GravityShare() const = 0;

    void AssignVelocity(Vector3 velocity);
    void AssignSpin(Vector3 degreesPerSecond);
    void AccumulateForce(Vector3 force);

    void OnEnable() override;
    void OnDisable() override;

    Vector3 _velocity;
    /// Degrees a second about each world axis.
    Vector3 _spin;

private:
    friend class Collider;
    friend class Simulation;

    Positive<float> _mass{1};
    Vector3 _force;
    std::vector<Collider*> _colliders;
    bool _isInWorld = false;
};

} // namespace Orvane::Engine
