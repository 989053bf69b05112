#include "engine/physics/geometry/SlidingCapsule.h"

#include "engine/base/Containers.h"

namespace Orvane::Engine {
namespace {

constexpr int MAX_SLIDES = 4;
constexpr int MAX_STRIDES = 24;
constexpr float NEGLIGIBLE_MOTION = 1e-5f;
constexpr float GROUND_PROBE_DEPTH = 3 * SlidingCapsule::SKIN;

Vector3 Level(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

/// The bounds of a capsule, grown by that margin, and of its sweep along the motion if there is one.
Bounds BoundsAlong(const Capsule& capsule, float margin, Vector3 motion = {}) {
    const Vector3 low = glm::min(capsule.start, capsule.end) - (capsule.radius + margin);
    const Vector3 high = glm::max(capsule.start, capsule.end) + (capsule.radius + margin);
    return Bounds::FromMinMax(glm::min(low, low + motion), glm::max(high, high + motion));
}

} // namespace

SlidingCapsule::SlidingCapsule(const Capsule& capsule, Limits limits, std::span<const Convex> pieces,
                               std::vector<Touch>& touches)
    : _start(capsule), _limits(limits), _pieces(pieces), _touches(touches) {
    // A character in a crowd has many neighbours within the reach of its move, and each of its many steps meets only a
    // few of them: their bounds say which, for far less than measuring each.
    _pieceBounds.reserve(pieces.size());
    for (const Convex& piece : pieces)
        _pieceBounds.push_back(ConvexTests::BoundsOf(piece));
}

void SlidingCapsule::Separate() {
    for (int push = 0; push < MAX_SLIDES; ++push) {
        Approach deepest{.distance = SKIN / 4};
        const Capsule current = Current();
        const Bounds near = BoundsAlong(current, SKIN);
        for (int index = 0; index < Count(_pieces); ++index) {
            if (!MayReach(index, near))
                continue;
            if (const Approach gap = ConvexTests::Measure(current, _pieces[index]); gap.distance < deepest.distance)
                deepest = gap;
        }
        if (deepest.distance >= SKIN / 4)
            return;
        // Of several characters that arrive on one spot, the first to leave it block the others' way out.
        const int ways = deepest.distance < -_start.radius ? 4 : 1;
        const Vector3 offsetBefore = _offset;
        Vector3 wayOut = deepest.normal * (SKIN - deepest.distance);
        for (int way = 0; way < ways && Math::Distance(_offset, offsetBefore) < SKIN; ++way) {
            Slide(wayOut);
            wayOut = Math::Cross(Math::UP, wayOut);
        }
        // Held where it was, by the others around it in a throng: another push would meet the same piece deepest and
        // try the same ways out again.
        if (_offset == offsetBefore)
            return;
    }
}

bool SlidingCapsule::Move(Vector3 motion, bool isGrounded) {
    if (motion.y > 0)
        Slide({0, motion.y, 0});

    const float heightBefore = _offset.y;
    Walk(Level(motion), isGrounded && motion.y <= 0);
    if (motion.y > 0)
        return false;

    // A slope that ended on the way has thrown the capsule above the ground that follows it.
    if (_offset.y > heightBefore)
        Settle(_offset.y - heightBefore);
    return Slide({0, motion.y, 0}) || ProbeGround();
}

bool SlidingCapsule::ProbeGround() {
    const Vector3 offset = _offset;
    const std::optional<Touch> ground = Settle(GROUND_PROBE_DEPTH);
    _offset = offset;
    if (ground)
        _touches.push_back(*ground);
    return ground.has_value();
}

float SlidingCapsule::FeetHeight() const {
    return std::min(_start.start.y, _start.end.y) + _offset.y - _start.radius - SKIN;
}

std::optional<SlidingCapsule::Touch> SlidingCapsule::Advance(Vector3& motion) {
    const float length = Math::Length(motion);
    if (length < NEGLIGIBLE_MOTION) {
        motion = {};
        return std::nullopt;
    }

    // Only what comes within half the skin is in the way: the floor that is glided over and its seams are not.
    const Vector3 direction = motion / length;
    const Capsule probe = Current().Grown(SKIN / 2);
    std::optional<Touch> touch;
    float reach = length;
    const Bounds swept = BoundsAlong(probe, SKIN, motion);
    for (int index = 0; index < Count(_pieces); ++index) {
        if (!MayReach(index, swept))
            continue;
        if (const auto hit = ConvexTests::Sweep(probe, direction, reach, _pieces[index])) {
            reach = hit->distance;
            touch = Touch{index, hit->point, hit->normal};
        }
    }
    if (touch) {
        if (const auto hit = ConvexTests::Sweep(Current().Grown(SKIN), direction, reach, _pieces[touch->piece]))
            reach = hit->distance;
    }
    _offset += direction * reach;
    motion = direction * (length - reach);
    return touch;
}

bool SlidingCapsule::Slide(Vector3 motion) {
    const Vector3 wanted = motion;
    const bool isFalling = wanted.y < 0 && Level(wanted) == Vector3();
    std::optional<Vector3> previousNormal;
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const std::optional<Touch> touch = Advance(motion);
        if (!touch)
            return false;
        _touches.push_back(*touch);
        if (isFalling && IsGround(*touch))
            return true;

        motion = Math::ProjectOnPlane(motion, touch->normal);
        if (previousNormal && Math::Dot(motion, *previousNormal) < 0) {
            const Vector3 crease = Math::Normalize(Math::Cross(*previousNormal, touch->normal));
            // Wedged between two steep faces is standing, or the capsule would fall for ever on the spot.
            if (isFalling && Math::Length(Level(crease)) >= _limits.minGroundNormalY)
                return true;
            motion = crease * Math::Dot(motion, crease);
        }
        if (Math::Dot(motion, wanted) <= 0)
            return false;
        previousNormal = touch->normal;
    }
    return false;
}

void SlidingCapsule::Walk(Vector3 motion, bool mayStep) {
    const Vector3 wanted = motion;
    Vector3 previousWall;
    for (int stride = 0; stride < MAX_STRIDES; ++stride) {
        const std::optional<Touch> touch = Advance(motion);
        if (!touch)
            return;
        _touches.push_back(*touch);
        motion = Level(motion);

        if (touch->normal.y >= _limits.minGroundNormalY) {
            // Climbing keeps the speed over the ground.
            motion.y = -Math::Dot(motion, touch->normal) / touch->normal.y;
            continue;
        }
        if (mayStep && touch->point.y - FeetHeight() <= _limits.stepHeight + SKIN && TryStep(motion))
            continue;

        // A steep slope counts as an upright wall, so that sliding along it gains no height.
        const Vector3 wall = Math::Normalize(Level(touch->normal));
        if (wall == Vector3())
            return;
        motion = Math::ProjectOnPlane(motion, wall);
        if (Math::Dot(motion, wanted) <= 0 || Math::Dot(motion, previousWall) < -NEGLIGIBLE_MOTION)
            return;
        previousWall = wall;
    }
}

bool SlidingCapsule::TryStep(Vector3& motion) {
    const Vector3 offsetBefore = _offset;
    const float feetBefore = FeetHeight();

    // Short strides take a flight of stairs one step at a time, at any speed.
    const Vector3 stride = Math::ClampLength(motion, _start.radius / 4);
    Vector3 lift{0, _limits.stepHeight, 0};
    Vector3 ahead = stride;
    Advance(lift);
    const float lifted = _offset.y - offsetBefore.y;
    if (!Advance(ahead)) {
        const std::optional<Touch> ground = Settle(lifted + SKIN);
        if (ground && ground->point.y - feetBefore <= _limits.stepHeight + SKIN) {
            motion -= stride;
            return true;
        }
    }
    _offset = offsetBefore;
    return false;
}

std::optional<SlidingCapsule::Touch> SlidingCapsule::Settle(float depth) {
    const Vector3 offsetBefore = _offset;
    Vector3 drop{0, -depth, 0};
    if (const std::optional<Touch> touch = Advance(drop); touch && IsGround(*touch))
        return touch;
    _offset = offsetBefore;
    return std::nullopt;
}

bool SlidingCapsule::IsGround(const Touch& touch) const {
    if (touch.normal.y >= _limits.minGroundNormalY)
        return true;
    if (touch.normal.y <= 0 || touch.point.y - FeetHeight() > _limits.stepHeight + SKIN)
        return false;

    // On the edge of a step the normal is that of the capsule's round foot, so look at the tread just behind it.
    const Ray probe{touch.point - Math::Normalize(Level(touch.normal)) * SKIN + Math::UP * (2 * SKIN), Math::DOWN};
    return std::ranges::any_of(_pieces, [&](const Convex& piece) {
        const std::optional<Approach> tread = ConvexTests::Raycast(probe, 4 * SKIN, piece);
        return tread && tread->normal.y >= _limits.minGroundNormalY;
    });
}

} // namespace Orvane::Engine
