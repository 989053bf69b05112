#pragma once

#include <span>
#include <vector>

#include "engine/physics/geometry/Convex.h"

namespace Orvane::Engine {

/// Works out one move of an upright capsule among fixed pieces: how it slides, climbs steps and comes to rest.
/// Every displacement is swept, so no speed carries it through anything.
class SlidingCapsule {
public:
    /// The gap that is kept to every surface.
    static constexpr float SKIN = 0.01f;

    struct Limits {
        float stepHeight = 0;
        /// The upward part of the normal of the steepest ground that can be stood on.
        float minGroundNormalY = 0;
    };

    struct Touch {
        /// Which of the pieces.
        int piece = 0;
        Vector3 point;
        Vector3 normal;
    };

    /// What the capsule touches is appended to `touches`, the ground last.
    SlidingCapsule(const Capsule& capsule, Limits limits, std::span<const Convex> pieces, std::vector<Touch>& touches);

    /// How far the capsule has come from where it started.
    Vector3 Offset() const { return _offset; }

    /// Pushes the capsule out of whatever it overlaps.
    void Separate();
    /// Returns whether the capsule ends on the ground. Only one that starts there climbs steps.
    bool Move(Vector3 motion, bool isGrounded);
    /// Whether there is ground right beneath.
    bool ProbeGround();

private:
    Capsule Current() const { return _start.Moved(_offset); }
    float FeetHeight() const;

    /// Moves until something is in the way, and takes what was travelled off `motion`.
    std::optional<Touch> Advance(Vector3& motion);
    /// Moves along whatever is in the way. Returns whether it came to rest on the ground.
    bool Slide(Vector3 motion);
    void Walk(Vector3 motion, bool mayStep);
    bool TryStep(Vector3& motion);
    /// Sinks onto ground that lies within `depth`, and otherwise stays.
    std::optional<Touch> Settle(float depth);
    bool IsGround(const Touch& touch) const;
    /// Whether the piece's bounds reach into these: what lies clear of them cannot be met, and is not measured.
    bool MayReach(int piece, const Bounds& bounds) const { return _pieceBounds[piece].Intersects(bounds); }

    Capsule _start;
    Limits _limits;
    std::span<const Convex> _pieces;
    /// The pieces' bounds, in their order.
    std::vector<Bounds> _pieceBounds;
    std::vector<Touch>& _touches;
    Vector3 _offset;
};

} // namespace Orvane::Engine
