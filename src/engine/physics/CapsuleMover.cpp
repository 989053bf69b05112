/*
 * Moves an upright capsule among the solid colliders around it. Each move or refit gathers the
 * nearby convex pieces once, lets a sliding capsule work against them, and shifts the owner by the
 * resulting offset. The grounded state of one move feeds the next.
 */
#include "engine/physics/CapsuleMover.h"

#include "engine/physics/geometry/SlidingCapsule.h"
#include "engine/physics/space/ColliderSpace.h"
#include "engine/physics/space/Scratch.h"

namespace Orvane::Engine {

/// The solid pieces that one move can reach, and a capsule among them.
class CapsuleMover::Surroundings {
public:
    // The slope is clamped because its tangent, which sets the height of the search region, grows
    // without bound towards 90 degrees.
    Surroundings(const CapsuleMover& mover, Vector3 motion) {
        const Capsule& capsule = std::get<Capsule>(mover.Hull());
        const float stepHeight = Math::Clamp(mover.stepHeight, 0, mover.GetBounds().size.y);
        const float slope = Math::Clamp(mover.slopeLimit, 0, MAX_SLOPE) * Math::DEG_TO_RAD;

        // A slide can turn the motion any way, and a slope or a flight of stairs adds height to it.
        const float reach = Math::Length(motion) + capsule.radius / 2;
        Bounds region = mover.GetBounds();
        // Doubled to cover both sides. A motion of 1 with radius 0.5, a 45 degree slope and steps
        // of 0.3 adds 1.25 on each side, and 1.55 above and below.
        region.size += 2.0f * Vector3(reach, reach * std::max(1.0f, std::tan(slope)) + stepHeight, reach);
        Gather(mover, region);
        // The optional delays the capsule until Gather has filled the pieces. The slightly lower
        // cosine leaves room for rounding at the slope limit.
        _capsule.emplace(capsule, SlidingCapsule::Limits{stepHeight, std::cos(slope) - 1e-4f}, *_pieces, *_touches);
    }

    SlidingCapsule* operator->() { return &*_capsule; }

    void ReportHits(const Event<const Hit&>& onHit) {
        for (const auto& [piece, point, normal] : *_touches)
            onHit.Raise({(*_owners)[piece], point, normal});
    }

private:
    static constexpr float MAX_SLOPE = 85;

    void Gather(const CapsuleMover& mover, const Bounds& region) {
        Scratch<Collider*> near;
        mover.Space()->FindTouching(region, ColliderTree::Kinds::Solid, *near);
        for (Collider* other : *near) {
            if (!other->IsTrigger() && mover.Space()->Interact(mover, *other) &&
                !other->Owner().IsInside(mover.Owner())) {
                ColliderSpace::AppendSyncedPieces(*other, region, *_pieces);
                // A collider can append several pieces or none. Resizing fills the new slots with
                // it, so two pieces of A and three of B give A, A, B, B, B, and a touch's piece
                // index finds its owner.
                _owners->resize(_pieces->size(), other);
            }
        }
    }

    Scratch<Convex> _pieces;
    Scratch<Collider*> _owners;
    Scratch<SlidingCapsule::Touch> _touches;
    std::optional<SlidingCapsule> _capsule;
};

void CapsuleMover::Describe(TypeBuilder<CapsuleMover>& type) {
    type.Base<Collider3D>();
    type.Field("radius", &CapsuleMover::_radius);
    type.Field("height", &CapsuleMover::_height);
    type.Field("center", &CapsuleMover::_center);
    type.Field("slopeLimit", &CapsuleMover::slopeLimit);
    type.Field("stepHeight", &CapsuleMover::stepHeight);
}

// The capsule stays upright however the owner is turned. Absolute scales keep a mirrored owner's
// sizes positive, and the larger horizontal scale wins: radius 0.5 at scales 2 and 3 becomes 1.5.
Convex CapsuleMover::MakeHull() const {
    const Vector3 scale = glm::abs(Owner().Scale());
    return Capsule::Along(Owner().PointToWorld(_center), Math::UP, Height() * scale.y,
                          Radius() * std::max(scale.x, scale.z));
}

void CapsuleMover::SetShape(float radius, float height, Vector3 center, Refit refit) {
    _radius.value = radius;
    _height.value = height;
    _center = center;
    // Announced once, after all three values are set and before the refit uses the new shape.
    OnShapeChanged();
    ApplyRefit(refit);
}

void CapsuleMover::SetPosition(Vector3 position, Refit refit) {
    Owner().SetPosition(position);
    ApplyRefit(refit);
}

void CapsuleMover::ApplyRefit(Refit refit) {
    if (!IsInWorld())
        return;
    // Separation comes before the ground probe, so that the probe starts from the resolved place.
    Surroundings capsule(*this, {});
    if (refit.resolvePenetration)
        capsule->Separate();
    if (refit.updateGrounded)
        _isGrounded = capsule->ProbeGround();
    Shift(capsule->Offset());
}

void CapsuleMover::Move(Vector3 motion) {
    if (!IsWithinWorld(motion) || !IsInWorld())
        return;
    Surroundings capsule(*this, motion);
    capsule->Separate();
    // Takes the previous grounded state and replaces it. A move rejected above leaves that state
    // as it was.
    _isGrounded = capsule->Move(motion, _isGrounded);
    Shift(capsule->Offset());
    // Handlers run last, when the owner's position and the grounded state are up to date.
    capsule.ReportHits(onHit);
}

void CapsuleMover::Shift(Vector3 offset) {
    if (offset == Vector3())
        return;
    Owner().SetPosition(Owner().Position() + offset);
    // The next mover must meet this one where it is now.
    Place();
}

} // namespace Orvane::Engine
