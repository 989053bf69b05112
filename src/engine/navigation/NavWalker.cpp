#include "engine/navigation/NavWalker.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace Orvane::Engine {
namespace {

constexpr int STEERING_CORNERS = 4;
/// Detour drops a corner that is nearer than this.
constexpr float ARRIVAL_TOLERANCE = 0.01f;
/// A destination may be well off the mesh, such as in the middle of a house.
constexpr float GOAL_SNAP_RADIUS = 16;

Vector3 OverGround(Vector3 offset) {
    return {offset.x, 0, offset.z};
}

} // namespace

NavWalker::NavWalker(NavAgent& agent) : _agent(agent) {
    const Vector3 nowhere;
    _corridor.init(TiledNavMesh::MAX_ROUTE_POLYGONS + 1);
    _corridor.reset(0, &nowhere.x);
}

Vector3 NavWalker::Position() const {
    return glm::make_vec3(_corridor.getPos());
}

Vector3 NavWalker::Destination() const {
    return _goal ? glm::make_vec3(_corridor.getTarget()) : Position();
}

Vector3 NavWalker::ObjectPosition() const {
    return _objectPosition && !_hasObjectMoved ? *_objectPosition : _agent.Owner().Position();
}

bool NavWalker::Locate(TiledNavMesh& mesh) {
    const Vector3 position = ObjectPosition();
    // Reading the pose has brought it up to date, and such a pose reports its next change.
    const bool isPlaceTheSame = std::exchange(_objectPosition, position) == position;
    _hasObjectMoved = false;
    const bool isMeshTheSame = std::exchange(_meshRevision, mesh.Revision()) == mesh.Revision();
    if (isPlaceTheSame) {
        if (isMeshTheSame)
            return IsOnMesh();
        // Where the goal was out of reach, a change anywhere may have opened the way.
        if (IsOnMesh() && (!_goal || _reachesGoal) && _corridor.isValid(INT_MAX, &mesh.Query(), &mesh.Filter()))
            return true;
    }

    Settle(mesh, position);
    return IsOnMesh();
}

void NavWalker::Settle(TiledNavMesh& mesh, Vector3 position) {
    const TiledNavMesh::Place place =
        mesh.FindNearest(position, NavigationSystem::SNAP_RADIUS).value_or(TiledNavMesh::Place());
    _corridor.reset(place.polygon, &place.position.x);
    NoteCorridorChanged();
    if (_goal && !(IsOnMesh() && Plan(mesh, *_goal)))
        ForgetPath();
}

void NavWalker::ForgetPath() {
    const Vector3 position = Position();
    _corridor.reset(_firstPolygon, &position.x);
    _goal.reset();
    _velocity = _wishedVelocity = {};
}

bool NavWalker::Plan(TiledNavMesh& mesh, Vector3 goal) {
    const std::optional<TiledNavMesh::Place> end = mesh.FindNearest(goal, GOAL_SNAP_RADIUS);
    const auto route = end ? mesh.FindRoute({_firstPolygon, Position()}, *end) : std::nullopt;
    if (!route)
        return false;
    _corridor.setCorridor(&route->end.x, route->polygons.data(), Count(route->polygons));
    NoteCorridorChanged();
    _goal = goal;
    _reachesGoal = route->reachesGoal;
    _isCutShort = !_reachesGoal && Count(route->polygons) == TiledNavMesh::MAX_ROUTE_POLYGONS;
    return true;
}

NavWalker::Corners NavWalker::FindCorners(TiledNavMesh& mesh, int limit) {
    Corners corners;
    uint8_t flags[MAX_CORNERS];
    dtPolyRef polygons[MAX_CORNERS];
    corners.count = _corridor.findCorners(&corners.points[0].x, flags, polygons, limit, &mesh.Query(), &mesh.Filter());
    corners.reachEnd = corners.count == 0 || (flags[corners.count - 1] & DT_STRAIGHTPATH_END);
    Vector3 from = Position();
    for (const Vector3& corner : std::span(corners.points).first(corners.count))
        corners.length += Math::Length(OverGround(corner - std::exchange(from, corner)));
    return corners;
}

float NavWalker::RemainingDistance(TiledNavMesh& mesh) {
    if (!_goal)
        return 0;
    const Corners corners = FindCorners(mesh, MAX_CORNERS);
    return corners.length + (corners.reachEnd ? 0 : Math::Distance(corners.points[corners.count - 1], Destination()));
}

void NavWalker::Shift(TiledNavMesh& mesh, Vector3 offset) {
    // Detour looks only a few polygons ahead in one move.
    constexpr float MAX_STRIDE = 2;
    offset = OverGround(offset);
    const int strides = Math::CeilToInt(Math::Length(offset) / MAX_STRIDE);
    for (int stride = 0; stride < strides; ++stride) {
        const Vector3 start = Position();
        const Vector3 target = start + offset / static_cast<float>(strides);
        mesh.Cover({start, Vector3(2 * MAX_STRIDE)});
        const int pathCount = _corridor.getPathCount();
        _corridor.movePosition(&target.x, &mesh.Query(), &mesh.Filter());
        NoteCorridorChanged();
        // A step along the seam of two tiles may take it into the polygon beside its route, and the corridor would
        // then lead back through the one that it left, where it would turn round and round: plan again from there.
        if (_goal && _corridor.getPathCount() > pathCount && !Plan(mesh, *_goal))
            ForgetPath();

        // When rounding puts a target on an edge into neither polygon, Detour jumps to whichever wall it has seen.
        if (Math::Length(OverGround(Position() - target)) > Math::Distance(start, target) + ARRIVAL_TOLERANCE)
            Settle(mesh, target);
    }
    if (!_goal)
        ForgetPath();
}

void NavWalker::PlaceObject() {
    if (!Math::Approximately(ObjectPosition(), Position())) {
        _agent.Owner().SetPosition(Position());
        _objectPosition = _agent.Owner().Position();
        _hasObjectMoved = false;
    }
}

void NavWalker::Steer(TiledNavMesh& mesh) {
    _wishedVelocity = {};
    if (!Locate(mesh) || !_goal || _agent.IsStopped() || !(_agent.speed > 0))
        return;

    Corners corners = FindCorners(mesh, STEERING_CORNERS);
    if (corners.count > 1) {
        // The corridor follows the seams of tiles even over open ground, until a clear line cuts the corner.
        const Vector3 beyond = corners.points[1];
        _corridor.optimizePathVisibility(&beyond.x, Math::Length(OverGround(beyond - Position())), &mesh.Query(),
                                         &mesh.Filter());
        NoteCorridorChanged();
        corners = FindCorners(mesh, STEERING_CORNERS);
    }
    if (corners.reachEnd && corners.length <= std::max(_agent.stoppingDistance, 0.0f) + ARRIVAL_TOLERANCE)
        Arrive(mesh);
    else
        _wishedVelocity = Math::Normalize(OverGround(corners.points[0] - Position())) * _agent.speed;
}

void NavWalker::Arrive(TiledNavMesh& mesh) {
    if (!_isCutShort || !Plan(mesh, *_goal))
        ForgetPath();
}

void NavWalker::Advance(TiledNavMesh& mesh, float seconds, std::optional<Vector3> detourVelocity) {
    if (!IsOnMesh())
        return;
    const Vector3 before = Position();
    if (detourVelocity)
        Shift(mesh, Math::ClampLength(*detourVelocity * seconds, Math::Distance(before, Destination())));
    else if (_wishedVelocity != Vector3())
        Follow(mesh, _agent.speed * seconds);
    _velocity = (Position() - before) / seconds;
    PlaceObject();
}

void NavWalker::Follow(TiledNavMesh& mesh, float distance) {
    const Corners corners = FindCorners(mesh, STEERING_CORNERS);
    if (corners.reachEnd)
        distance = std::min(distance, corners.length - std::max(_agent.stoppingDistance, 0.0f));
    for (const Vector3& corner : std::span(corners.points).first(corners.count)) {
        if (distance <= 0)
            return;
        const Vector3 toCorner = OverGround(corner - Position());
        Shift(mesh, Math::ClampLength(toCorner, distance));
        distance -= Math::Length(toCorner);
    }
}

} // namespace Orvane::Engine
