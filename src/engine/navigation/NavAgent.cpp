/*
 * Passes an agent's calls on to its NavWalker, which exists only between OnEnable and OnDisable.
 * Calls that need a place on the mesh go through Located, while HasPath and Velocity read the
 * walker as it stands.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavWalker.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Queries.h"

namespace Orvane::Engine {

// Defined here because deleting the unique_ptr's NavWalker needs the complete type, which the
// header only declares.
NavAgent::NavAgent() = default;

NavAgent::~NavAgent() = default;

void NavAgent::Describe(TypeBuilder<NavAgent>& type) {
    type.Field("speed", &NavAgent::speed);
    type.Field("stoppingDistance", &NavAgent::stoppingDistance);
    type.Field("radius", &NavAgent::radius);
    type.Field("height", &NavAgent::height);
    type.Field("avoidance", &NavAgent::avoidance);
}

// Although const, this may settle the walker in a new place and plan its path again. A non-null
// result meets the precondition of Plan, Shift and PlaceObject.
NavWalker* NavAgent::Located() const {
    return _walker && _walker->Locate(NavigationSystem::Get().Mesh()) ? _walker.get() : nullptr;
}

bool NavAgent::IsOnMesh() const {
    return Located() != nullptr;
}

bool NavAgent::SetDestination(Vector3 destination) {
    NavWalker* walker = Located();
    return walker && walker->Plan(NavigationSystem::Get().Mesh(), destination);
}

Vector3 NavAgent::Destination() const {
    const NavWalker* walker = Located();
    return walker ? walker->Destination() : Owner().Position();
}

bool NavAgent::HasPath() const {
    return _walker && _walker->HasPath();
}

float NavAgent::RemainingDistance() const {
    NavWalker* walker = Located();
    return walker ? walker->RemainingDistance(NavigationSystem::Get().Mesh()) : 0;
}

Vector3 NavAgent::Velocity() const {
    return _walker && !_isStopped ? _walker->Velocity() : Vector3();
}

void NavAgent::Move(Vector3 offset) {
    if (NavWalker* walker = IsWithinWorld(offset) ? Located() : nullptr) {
        walker->Shift(NavigationSystem::Get().Mesh(), offset);
        // Shift moves only the walker's corridor; this carries the object along.
        walker->PlaceObject();
    }
}

bool NavAgent::Warp(Vector3 position) {
    if (!IsWithinWorld(position))
        return false;
    Owner().SetPosition(position);
    // The path must go before Located runs, which would otherwise plan again to the old goal from
    // the new position.
    if (_walker)
        _walker->ForgetPath();
    NavWalker* walker = Located();
    if (walker)
        walker->PlaceObject();
    return walker != nullptr;
}

void NavAgent::OnEnable() {
    _walker = std::make_unique<NavWalker>(*this);
    NavigationSystem::Get().Add(*_walker);
    WatchPose(true);
}

void NavAgent::OnDisable() {
    WatchPose(false);
    // The system was given a reference to this walker, so it is removed there before being
    // destroyed.
    NavigationSystem::Get().Remove(*_walker);
    _walker.reset();
}

void NavAgent::OnPoseChanged() {
    if (_walker)
        _walker->NoteObjectMoved();
}

} // namespace Orvane::Engine
