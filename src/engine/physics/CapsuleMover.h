#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

/// Walks an upright capsule through the world: it slides along walls, climbs steps and stops at steep slopes. It has no
/// gravity or speed of its own, passes through the colliders of its own tree, and starts each move from wherever its
/// object is. With the default centre, the object's position is at its feet.
class CapsuleMover : public Collider3D {
public:
    /// Something that the capsule touched while it moved.
    struct Hit {
        Ref<Collider> collider;
        Vector3 point;
        Vector3 normal;
    };

    /// What to do after the capsule has been resized or placed.
    struct Refit {
        bool resolvePenetration = false;
        bool updateGrounded = false;
    };

    /// The steepest ground that it walks on, in degrees.
    float slopeLimit = 45;
    /// The highest step that it climbs.
    float stepHeight = 0.3f;
    /// Raised after a move for each touch; the ground, if any, comes last.
    Event<const Hit&> onHit;

    static void Describe(TypeBuilder<CapsuleMover>& type);

    float Radius() const { return _radius.value; }
    float Height() const { return _height.value; }
    Vector3 Center() const { return _center; }
    void SetShape(float radius, float height, Vector3 center, Refit refit = {false, false});
    void SetPosition(Vector3 position, Refit refit = {false, false});

    /// Nothing happens while it is disabled.
    void Move(Vector3 motion);
    /// Whether the last move ended on the ground.
    bool IsGrounded() const { return _isGrounded; }

protected:
    Convex MakeHull() const override;
    bool MovesItself() const override { return true; }

private:
    class Surroundings;

    void ApplyRefit(Refit refit);
    void Shift(Vector3 offset);

    Positive<float> _radius{0.5f};
    Positive<float> _height{2};
    Vector3 _center{0, 1, 0};
    bool _isGrounded = false;
};

} // namespace Orvane::Engine
