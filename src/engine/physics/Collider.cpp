/*
 * Keeps a collider's world-space hull and bounds in step with its object's pose, and ties it to a
 * space, a body and listeners while it is enabled. Shape queries call Place first, which rebuilds
 * the hull only if the pose version differs or OnShapeChanged has cleared the stored one.
 * RebuildHull then passes the change to the space, if there is one. Rebind finds the body and the
 * listeners again after a change in the tree, and SetBody keeps the collider's pointer and the
 * body's list in agreement.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/geometry/Flat.h"
#include "engine/physics/space/PhysicsSystem.h"

namespace Orvane::Engine {
namespace {

// Spheres are capsules here too, so one test covers both. The comparison is exact: even a tiny
// difference counts as a change, so small moves cannot add up unnoticed.
bool IsSameRoundShape(const Convex& hull, const Convex& before) {
    const auto* capsule = std::get_if<Capsule>(&hull);
    const auto* previous = std::get_if<Capsule>(&before);
    return capsule && previous && capsule->start == previous->start && capsule->end == previous->end &&
           capsule->radius == previous->radius;
}

} // namespace

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Order(COLLIDER_ORDER);
    type.Field("isTrigger", &Collider::_isTrigger);
    type.Operation("SetTrigger", &Collider::SetTrigger);
}

void Collider::SetTrigger(bool isTrigger) {
    Reshape(_isTrigger, isTrigger);
}

Bounds Collider::GetBounds() const {
    Place();
    return _bounds;
}

// Measures the pieces in a cube round the point and doubles the cube until the answer is certain.
// With no piece to be found, the point itself comes back.
Vector3 Collider::ClosestPoint(Vector3 point) const {
    Place();
    if (Is2D())
        point.z = 0;
    if (!_isSound || !IsWithinWorld(point))
        return point;

    // A search that widens spares a large mesh from having every triangle measured.
    std::vector<Convex> pieces;
    // A point 3 from the bounds, whose diagonal is 5, gives an `enough` of 8 and is searched with
    // a reach of 4, then 8. At `enough` the cube holds the whole bounds, which ends the loop even
    // when there are no pieces.
    const float toBounds = Math::Distance(point, _bounds.ClosestPoint(point));
    const float enough = toBounds + Math::Length(_bounds.size);
    for (float reach = toBounds + 1;; reach *= 2) {
        pieces.clear();
        AppendPieces({point, Vector3(2 * reach)}, pieces);
        Vector3 nearest = point;
        float distance = Math::INFINITE;
        for (const Convex& piece : pieces) {
            const Vector3 candidate = ConvexTests::ClosestPoint(point, piece);
            if (Math::Distance(point, candidate) < distance) {
                nearest = candidate;
                distance = Math::Distance(point, candidate);
            }
        }
        // A piece outside the cube is farther away than `reach`, so a candidate within `reach`
        // cannot be beaten. One found beyond it, towards a corner of the cube, could be, and needs
        // another round.
        if (distance <= reach || reach >= enough)
            return nearest;
    }
}

// A 2D collider is tested against the ray flattened into its plane. A ray that makes no path, or a
// collider without a usable pose, counts as a miss.
std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    Place();
    const std::optional<CastPath> path = CastPath::Of(Is2D() ? Flat::Of(ray) : ray, maxDistance);
    return path && _isSound ? ColliderSpace::TestRay(const_cast<Collider&>(*this), *path) : std::nullopt;
}

void Collider::CollectPieces(const Bounds& region, std::vector<Convex>& pieces) const {
    Place();
    if (_isSound)
        AppendPieces(region, pieces);
}

// For a collider of one piece the hull is the piece, whatever the region, so callers may get
// pieces that lie outside it. A collider of many pieces has to override this, as its hull is only
// a box round them.
void Collider::AppendPieces(const Bounds&, std::vector<Convex>& pieces) const {
    pieces.push_back(_hull);
}

std::optional<Approach> Collider::CastRay(const Ray& ray, float maxDistance) const {
    return ConvexTests::Raycast(ray, maxDistance, _hull);
}

// Each collider lists the other, so IsIgnoring gives the same answer from either side. Erasing
// first keeps a repeated call from adding a second entry, and also clears out references to
// destroyed colliders.
void Collider::Ignore(Collider& other, bool ignore) {
    for (const auto& [first, second] : {std::pair(this, &other), std::pair(&other, this)}) {
        std::erase_if(first->_ignored, [&](const Ref<Collider>& entry) { return !entry || entry.Get() == second; });
        if (ignore)
            first->_ignored.push_back(second);
    }
    if (_space)
        _space->NoteChanged(*this);
}

bool Collider::IsIgnoring(const Collider& other) const {
    return std::ranges::any_of(_ignored, [&](const Ref<Collider>& entry) { return entry.Get() == &other; });
}

// `_leaf` is 0 without an entry in a space, so a disabled collider is not scenery.
bool Collider::IsScenery() const {
    return _leaf != 0 && !_isTrigger && !_body && !_isRestless && !Is2D() && !MovesItself();
}

void Collider::RebindTree(SceneObject& root) {
    for (Collider* collider : root.FindAllInChildren<Collider>())
        collider->Rebind();
}

// Clearing the version forces a rebuild though the pose is the same. It also makes RebuildHull
// skip its shortcut for round shapes, so the space hears of the change. Without a space, the
// rebuild waits for the next query.
void Collider::OnShapeChanged() {
    _poseVersion.reset();
    if (_space)
        Place();
}

void Collider::Place() const {
    // The hull is a cache of the pose and the settings.
    if (_poseVersion != Owner().PoseVersion())
        const_cast<Collider*>(this)->RebuildHull();
}

bool Collider::IsInWorld() const {
    Place();
    return _leaf != 0;
}

void Collider::RebuildHull() {
    // No stored version means a first build or a changed setting; otherwise only the pose has
    // changed.
    const bool hasMoved = _poseVersion.has_value();
    _poseVersion = Owner().PoseVersion();
    Convex hull = MakeHull();
    // A sphere or capsule that has only turned about its own axis, as a standing character does when it faces another
    // way, covers just what it covered, and nothing need hear of it. Only round shapes are compared: the hull of a box
    // or a mesh stands for pieces that turn with it.
    if (hasMoved && IsSameRoundShape(hull, _hull))
        return;
    ++_hullVersion;
    _hull = std::move(hull);
    _bounds = ConvexTests::BoundsOf(_hull);
    _isSound = IsWithinWorld(_bounds.center) && IsWithinWorld(_bounds.size);
    // Empty bounds replace unusable ones, so that no invalid number reaches the space.
    if (!_isSound)
        _bounds = {};
    if (Is2D())
        _bounds.size.z = 0;
    if (_space)
        _space->Update(*this, hasMoved);
}

// The space must be set first: without it Rebind returns at once and OnShapeChanged does not place
// the hull. Rebind comes before the hull is placed, so the body is already known at that update.
void Collider::OnEnable() {
    _space = &PhysicsSystem::Get().Space(Is2D());
    _lastMoveTime.reset();
    _isRestless = false;
    WatchPose(true);
    Rebind();
    OnShapeChanged();
}

void Collider::OnDisable() {
    WatchPose(false);
    SetBody(nullptr);
    // `_space` is already null while Remove runs, so a pose or shape change made meanwhile does
    // not call back into the space.
    std::exchange(_space, nullptr)->Remove(*this);
}

void Collider::OnLayerChanged() {
    if (_space)
        _space->NoteChanged(*this);
}

// Only notes the move. The hull stays as it was until something calls Place, so several moves in a
// row can cost one rebuild.
void Collider::OnPoseChanged() {
    if (_space)
        _space->NoteMoved(*this);
}

void Collider::Rebind() {
    // A tree on its way out keeps its listeners, who are about to be told of the exits.
    if (!_space || !Owner().IsActive() || IsDestroyed())
        return;

    const std::vector<PhysicsBody*> bodies = FindAllInParents<PhysicsBody>();
    // Bodies of the other dimension, or not in the world, are passed over, and the search goes on
    // to the next one in the list.
    const auto body = std::ranges::find_if(
        bodies, [&](const PhysicsBody* candidate) { return candidate->Is2D() == Is2D() && candidate->IsInWorld(); });
    SetBody(body != bodies.end() ? *body : nullptr);

    _listeners[0] = GetComponent<ContactEvents>();
    // Left null when the body is on the collider's own object, or the same listener would be
    // entered twice.
    _listeners[1] = _body && &_body->Owner() != &Owner() ? _body->GetComponent<ContactEvents>() : nullptr;
    _space->NoteChanged(*this);
}

// Null detaches the collider. Returning early for the same body keeps it from being listed there
// twice.
void Collider::SetBody(PhysicsBody* body) {
    if (_body == body)
        return;
    if (_body)
        std::erase(_body->_colliders, this);
    _body = body;
    if (_body)
        _body->_colliders.push_back(this);
}

OrientedBox Collider2D::PlaceRectangle(Vector2 center, Vector2 size) const {
    // A mirrored object has a negative scale, but half extents must not be: size (2, 1) at scale
    // (-3, 2) gives (3, 1).
    const Vector2 half = glm::abs(size * Vector2(Owner().Scale())) / 2.0f;
    return Flat::Rectangle(Owner().PointToWorld({center, 0}), half, Flat::AngleOf(Owner().Rotation()));
}

} // namespace Orvane::Engine
