/*
 * Answers ray casts, shape casts and overlap queries in two stages: the tree picks candidates by
 * their bounds, then an exact test runs on each one that passes the filter. Both kinds of cast
 * share Cast, which keeps the nearest hits in order and shortens the path as it fills up; they
 * differ in the test they hand it. Overlaps go through FindOverlapping. The entry points into the
 * tree sync first when _autoSync is on, and the exact tests then rely on the bounds this left in
 * the colliders.
 */
#include "engine/physics/space/ColliderSpace.h"

#include "engine/physics/space/Scratch.h"

namespace Orvane::Engine {
namespace {

// Triggers pass in every mode but Ignore.
bool Passes(const Collider& collider, QueryFilter filter) {
    return filter.layers.Contains(collider.Owner().Layer()) &&
           (filter.triggers != TriggerMode::Ignore || !collider.IsTrigger());
}

/// The bounds of a query's shape; nothing when it has a negative size or a number that is not finite.
std::optional<Bounds> CheckedBounds(const Convex& shape) {
    const Bounds bounds = ConvexTests::BoundsOf(shape);
    // The finite check is needed beside the sign check, as NaN compares false with 0 and would
    // pass as not negative. A size of 0 is accepted.
    if (!IsWithinWorld(bounds.center) || !Math::IsFinite(bounds.size) || glm::any(glm::lessThan(bounds.size, {})))
        return std::nullopt;
    return bounds;
}

RaycastHit HitOn(Collider& collider, const Approach& approach) {
    RaycastHit hit{&collider, &collider.Owner(), approach.point, approach.normal, approach.distance};
    if (collider.Is2D())
        hit.point.z = 0;
    return hit;
}

// A shape that already overlaps the piece hits at distance 0. There is no surface it arrived at,
// so the normal simply points back along the cast.
std::optional<Approach> SweepOrTouch(const Convex& shape, Vector3 direction, float length, const Convex& piece) {
    if (ConvexTests::Overlap(shape, piece))
        return Approach{0, ConvexTests::ClosestPoint(ConvexTests::BoundsOf(shape).center, piece), -direction};
    if (const auto* box = std::get_if<OrientedBox>(&shape))
        return ConvexTests::Sweep(*box, direction, length, piece);
    return ConvexTests::Sweep(std::get<Capsule>(shape), direction, length, piece);
}

} // namespace

// With _autoSync off, colliders are found where the last sync left them.
void ColliderSpace::FindNear(const Bounds& region, std::vector<Collider*>& found) {
    if (_autoSync)
        Sync();
    _tree.FindInRegion(region, found);
}

void ColliderSpace::FindTouching(const Bounds& region, ColliderTree::Kinds kinds, std::vector<Collider*>& found,
                                 bool listening, uint32_t skipped) {
    if (_autoSync)
        Sync();
    _tree.FindTouching(region, kinds, listening, found, skipped);
}

// Colliders whose bounds miss the region add nothing, which the callers take as no contact.
void ColliderSpace::AppendSyncedPieces(const Collider& collider, const Bounds& region, std::vector<Convex>& pieces) {
    if (collider._bounds.Intersects(region))
        collider.AppendPieces(region, pieces);
}

bool ColliderSpace::TestOverlap(const Collider& collider, const Convex& shape) {
    Scratch<Convex> pieces;
    AppendSyncedPieces(collider, ConvexTests::BoundsOf(shape), *pieces);
    return std::ranges::any_of(*pieces, [&](const Convex& piece) { return ConvexTests::Overlap(shape, piece); });
}

std::optional<RaycastHit> ColliderSpace::TestRay(Collider& collider, const CastPath& path) {
    // A sphere of radius 0 is a point, so this asks whether the ray starts inside a 2D collider.
    // It comes before the length check, so that a cast of no length can still hit here.
    if (collider.Is2D() && TestOverlap(collider, Capsule::Sphere(path.ray.origin, 0)))
        return HitOn(collider, {0, path.ray.origin, -path.ray.direction});
    if (path.length == 0)
        return std::nullopt;
    const std::optional<Approach> hit = collider.CastRay(path.ray, path.LengthToward(collider._bounds));
    return hit ? std::optional(HitOn(collider, *hit)) : std::nullopt;
}

std::optional<RaycastHit> ColliderSpace::TestShape(Collider& collider, const Convex& shape, const CastPath& path) {
    const Bounds start = ConvexTests::BoundsOf(shape);
    // The distance still worth searching. It shrinks to each hit found below.
    float length = path.LengthToward(collider._bounds, Math::Length(start.size));
    Bounds swept = start;
    // The shape's box at the start and at the end of the path, and all between them.
    swept.Encapsulate(Bounds{path.ray.PointAt(length), start.size});

    Scratch<Convex> pieces;
    AppendSyncedPieces(collider, swept, *pieces);
    std::optional<Approach> nearest;
    for (const Convex& piece : *pieces) {
        // The bounds of a long diagonal cast take in much of a mesh that the shape never comes near.
        Bounds reach = ConvexTests::BoundsOf(piece);
        // Growing the piece by the shape's size lets the shape's centre be tested as a plain ray.
        // A piece 2 wide at x 10 and a shape 1 wide give a box 3.01 wide, so a ray from x 0 enters
        // at 8.495, and any shorter length skips the piece. The 0.01 is slack for rounding.
        reach.size += start.size + 0.01f;
        // A start inside the box is always tested in full, and a ray that misses it counts as
        // infinitely far.
        if (!reach.Contains(start.center) && reach.Intersect(path.ray).value_or(Math::INFINITE) > length)
            continue;
        if (const std::optional<Approach> hit = SweepOrTouch(shape, path.ray.direction, length, piece)) {
            // The sweep was given only the distance to the nearest hit so far, so a new hit
            // replaces it without being compared.
            nearest = hit;
            length = hit->distance;
        }
    }
    return nearest ? std::optional(HitOn(collider, *nearest)) : std::nullopt;
}

// Fills `hits` from nearest to farthest and returns how many were written; slots past that count
// are untouched. The path is a copy because it is shortened on the way.
int ColliderSpace::Cast(CastPath path, Vector3 extents, QueryFilter filter, std::span<RaycastHit> hits, auto test) {
    // Without a slot there is no last hit to compare with below.
    if (hits.empty())
        return 0;
    if (_autoSync)
        Sync();
    Scratch<ColliderTree::Crossing> crossings;
    _tree.FindOnPath(path, extents, *crossings);

    size_t count = 0;
    for (const auto& [collider, distance] : *crossings) {
        if (distance > path.length || !Passes(*collider, filter))
            continue;
        const std::optional<RaycastHit> hit = test(*collider, path);
        // Once the slots are full, a hit as far as the last one is dropped too.
        if (!hit || (count == hits.size() && hit->distance >= hits.back().distance))
            continue;

        // An insertion sort step; when full, the farthest hit is overwritten. With 2, 5, 9 in
        // three slots, a hit at 4 moves 5 over 9 and gives 2, 4, 5. Equal distances keep the order
        // in which they were found.
        count = std::min(count + 1, hits.size());
        size_t slot = count - 1;
        for (; slot > 0 && hits[slot - 1].distance > hit->distance; --slot)
            hits[slot] = hits[slot - 1];
        hits[slot] = *hit;
        // From here on only something nearer than the last slot matters, so later candidates are
        // skipped early and tested over a shorter path.
        if (count == hits.size())
            path.length = hits.back().distance;
    }
    return static_cast<int>(count);
}

int ColliderSpace::Raycast(const Ray& ray, float maxDistance, QueryFilter filter, std::span<RaycastHit> hits) {
    const std::optional<CastPath> path = CastPath::Of(ray, maxDistance);
    return path ? Cast(*path, {}, filter, hits, TestRay) : 0;
}

int ColliderSpace::ShapeCast(const Convex& shape, Vector3 direction, float maxDistance, QueryFilter filter,
                             std::span<RaycastHit> hits) {
    const std::optional<Bounds> bounds = CheckedBounds(shape);
    // The path runs from the centre of the shape's bounds, which TestShape relies on when it
    // treats the shape as a ray against grown boxes.
    const std::optional<CastPath> path = bounds ? CastPath::Of({bounds->center, direction}, maxDistance) : std::nullopt;
    if (!path)
        return 0;
    return Cast(*path, bounds->Extents(), filter, hits,
                [&](Collider& collider, const CastPath& rest) { return TestShape(collider, shape, rest); });
}

void ColliderSpace::FindOverlapping(const Convex& shape, QueryFilter filter, size_t limit,
                                    std::vector<Collider*>& found) {
    Scratch<Collider*> near;
    // A shape that fails the check leaves `near` empty, so nothing is found.
    if (const std::optional<Bounds> bounds = CheckedBounds(shape))
        FindTouching(*bounds,
                     filter.triggers == TriggerMode::Ignore ? ColliderTree::Kinds::Solid : ColliderTree::Kinds::All,
                     *near);
    for (Collider* collider : *near) {
        // The cheap checks come first, so the exact test is not run once the limit is reached.
        if (found.size() < limit && Passes(*collider, filter) && TestOverlap(*collider, shape))
            found.push_back(collider);
    }
}

int ColliderSpace::Overlap(const Convex& shape, QueryFilter filter, std::span<Ref<Collider>> colliders) {
    Scratch<Collider*> found;
    FindOverlapping(shape, filter, colliders.size(), *found);
    // The limit equals the size of the span, so the copy can't run past it. With 4 slots and 7
    // colliders touching, 4 are copied and 4 is returned.
    std::ranges::copy(*found, colliders.begin());
    return Count(*found);
}

std::vector<Collider*> ColliderSpace::Overlap(const Convex& shape, QueryFilter filter) {
    std::vector<Collider*> found;
    // SIZE_MAX stands for no limit.
    FindOverlapping(shape, filter, SIZE_MAX, found);
    return found;
}

} // namespace Orvane::Engine
