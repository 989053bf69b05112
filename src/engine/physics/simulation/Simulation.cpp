/*
 * Advances bodies by one time step, letting the solver handle dynamic bodies with solid parts and
 * moving the rest directly. Step first accelerates and loads the dynamic bodies, then loads the
 * obstacles around them, drops stale entries, runs the solver, writes the motion back and reports
 * contacts. _entries mirrors what the solver holds, and an entry stamped with the current _step is
 * in use. That stamp also tells an obstacle from a collider whose body is already being solved, so
 * bodies must be loaded before obstacles.
 */
#include "engine/physics/simulation/Simulation.h"

#include "engine/base/Log.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/geometry/Flat.h"
#include "engine/physics/space/ColliderSpace.h"
#include "engine/physics/space/Scratch.h"

namespace Orvane::Engine {
namespace {

/// Covers the turning of a body, and what another may push it by within one step.
constexpr float OBSTACLE_MARGIN = 0.5f;

// Bodies and colliders share one key space, both in _entries and in the solver.
Solver::Key KeyOf(const Component& component) {
    return component.InstanceId().Number();
}

/// 1 on each axis that is free, and 0 on each that is frozen. `first` is the flag of X.
Vector3 FreeAxes(const PhysicsBody& body, Freeze first) {
    // The division moves the flag of X down to bit 0, with Y and Z in the next two bits. If only Y
    // of the group is frozen, the low bits are 2 and the result is (1, 0, 1). Flags of a higher
    // group are masked out.
    const int frozen = static_cast<int>(body.constraints) / static_cast<int>(first);
    return {!(frozen & 1), !(frozen & 2), !(frozen & 4)};
}

// Undoes the frame's position first and its rotation second. With a frame at (2, 0, 0) turned 90
// degrees about Z, the point (2, 1, 0) becomes (0, 1, 0) and then (1, 0, 0).
Convex IntoFrame(const Convex& hull, const Solver::Motion& frame) {
    const Quaternion toLocal = Math::Inverse(frame.rotation);
    const auto place = [&](Vector3 point) { return toLocal * (point - frame.position); };
    if (const auto* capsule = std::get_if<Capsule>(&hull))
        return Capsule{place(capsule->start), place(capsule->end), capsule->radius};
    const auto& box = std::get<OrientedBox>(hull);
    return OrientedBox{place(box.center), box.halfExtents, toLocal * box.rotation};
}

// Local shapes are computed anew each step from world positions, so rounding makes them differ
// slightly. The tolerance keeps that from rebuilding the body in the solver.
bool AreAlike(const Solver::Part& first, const Solver::Part& second) {
    const auto areClose = [](auto a, auto b) { return glm::length(a - b) < 2e-3f; };
    if (first.collider != second.collider || first.shape.index() != second.shape.index())
        return false;
    if (const auto* a = std::get_if<Capsule>(&first.shape)) {
        const auto& b = std::get<Capsule>(second.shape);
        return areClose(a->start, b.start) && areClose(a->end, b.end) && areClose(a->radius, b.radius);
    }
    const auto& a = std::get<OrientedBox>(first.shape);
    const auto& b = std::get<OrientedBox>(second.shape);
    return areClose(a.center, b.center) && areClose(a.halfExtents, b.halfExtents) && areClose(a.rotation, b.rotation);
}

} // namespace

// A vector that fails the check is ignored, and the previous gravity stays.
void Simulation::SetGravity(Vector3 gravity) {
    if (IsWithinWorld(gravity))
        _gravity = gravity;
}

void Simulation::Step(float seconds) {
    ++_step;
    Scratch<PhysicsBody*> solved;
    for (PhysicsBody* body : _bodies) {
        if (!body->isKinematic) {
            Accelerate(*body, seconds);
            // A body that is refused here has already been accelerated, so it falls through to
            // Drift and still moves under gravity and drag.
            if (LoadBody(*body)) {
                solved->push_back(body);
                continue;
            }
        }
        // Accelerate has already used up the force of a dynamic body. For a kinematic one this
        // keeps forces from piling up until it turns dynamic.
        body->_force = {};
        Drift(*body, seconds);
    }
    // Needs its own loop: only when every body has been tried does lastStep tell which ones are
    // solved in this step.
    for (const PhysicsBody* body : *solved)
        LoadObstaclesNear(*body, seconds);
    // Comes before the early return, so that the solver is also emptied when no body is left to
    // solve.
    DropUnusedEntries();
    if (solved->empty())
        return;

    Scratch<Solver::Contact> contacts;
    _solver->Step(seconds, std::bind_front(&ColliderSpace::Interact, &_space), *contacts);
    // All bodies are written back before the first report, so listeners see the positions after
    // the step.
    for (PhysicsBody* body : *solved)
        WriteMotion(*body, _solver->MotionOf(KeyOf(*body)));
    for (const Solver::Contact& contact : *contacts) {
        Report(contact);
        // The second collider felt the opposite push, so its report swaps the pair and negates
        // both vectors.
        Report({contact.second, contact.first, contact.point, -contact.normal, -contact.impulse});
    }
}

// Bodies keep their spin in degrees and the solver takes radians. WriteMotion converts it back.
Solver::Motion Simulation::ReadMotion(const PhysicsBody& body) {
    Solver::Motion motion{body.Owner().Position(), body.Owner().Rotation(), body._velocity,
                          body._spin * Math::DEG_TO_RAD};
    if (body.Is2D()) {
        motion.position.z = 0;
        motion.rotation = Flat::Rotation(Flat::AngleOf(motion.rotation));
    }
    return motion;
}

void Simulation::WriteMotion(PhysicsBody& body, const Solver::Motion& motion) {
    // A broken result is dropped whole, velocity included, and the body keeps its previous state.
    if (!IsWithinWorld(motion.position) || !Math::IsFinite(motion.rotation))
        return;
    // Flattened the same way as the new motion, so what flattening removed cancels out: a 2D body
    // at z 7 reads 0 both before and after, and its shift in z is 0.
    const Solver::Motion before = ReadMotion(body);
    const Vector3 freeAxes = FreeAxes(body, Freeze::PositionX);
    body.AssignVelocity(motion.velocity * freeAxes);
    body.AssignSpin(motion.spin * Math::RAD_TO_DEG);

    // Written as changes, and only when there are any: a 2D body keeps its z, and one at rest costs no syncing.
    SceneObject& object = body.Owner();
    if (const Vector3 shift = (motion.position - before.position) * freeAxes; !Math::Approximately(shift, {}))
        object.SetPosition(object.Position() + shift);
    // The turn since `before` is applied on the left, about world axes, to the object's real
    // rotation, which keeps any tilt that ReadMotion flattened away.
    if (motion.spin != Vector3())
        object.SetRotation(Math::Normalize(motion.rotation * Math::Inverse(before.rotation) * object.Rotation()));
}

void Simulation::Accelerate(PhysicsBody& body, float seconds) const {
    // Taking the force also clears it, so it acts for one step.
    const Vector3 acceleration = _gravity * body.GravityShare() + std::exchange(body._force, {}) / body.Mass();
    // Dividing keeps the share between 0 and 1 however large the drag, so drag can't reverse a
    // motion. Drag 2 over 0.5 seconds keeps 1 / (1 + 1), or half. Negative drag counts as none.
    const auto keptShare = [&](float drag) { return 1 / (1 + std::max(drag, 0.0f) * seconds); };
    body.AssignVelocity((body._velocity + acceleration * seconds) * keptShare(body.drag) *
                        FreeAxes(body, Freeze::PositionX));
    body.AssignSpin(body._spin * keptShare(body.angularDrag) * FreeAxes(body, Freeze::RotationX));
}

void Simulation::Drift(PhysicsBody& body, float seconds) {
    if (body._velocity == Vector3() && body._spin == Vector3())
        return;
    Solver::Motion motion = ReadMotion(body);
    motion.position += motion.velocity * seconds;
    // The angle comes from body._spin, in degrees, and not from motion.spin: 90 degrees a second
    // over 0.02 seconds turns it by 1.8.
    if (const Vector3 axis = Math::Normalize(body._spin); axis != Vector3())
        motion.rotation = Math::AngleAxis(Math::Length(body._spin) * seconds, axis) * motion.rotation;
    WriteMotion(body, motion);
}

// A refused body gets no stamp, so DropUnusedEntries removes its old entry, and its colliders can
// serve as obstacles to others.
bool Simulation::LoadBody(PhysicsBody& body) {
    const Solver::Motion motion = ReadMotion(body);
    if (body.constraints == Freeze::All || !IsWithinWorld(motion.position) || !Math::IsFinite(motion.rotation))
        return false;
    Scratch<Solver::Part> parts;
    for (Collider* collider : body.Colliders()) {
        if (!collider->IsTrigger() && collider->IsInWorld())
            parts->push_back({collider, IntoFrame(collider->Hull(), motion)});
    }
    if (parts->empty())
        return false;

    Entry& entry = _entries[KeyOf(body)];
    // Compared with the parts last given to the solver, not with those of the previous step, so
    // slow changes add up until they pass the tolerance. A new entry has no parts and so is always
    // added.
    if (!std::ranges::equal(entry.parts, *parts, AreAlike)) {
        _solver->Remove(KeyOf(body));
        _solver->AddBody(KeyOf(body), *parts);
        entry.parts = *parts;
    }
    entry.lastStep = _step;
    _solver->Load(KeyOf(body), body, motion);
    return true;
}

void Simulation::LoadObstaclesNear(const PhysicsBody& body, float seconds) {
    Scratch<Collider*> near;
    for (const Solver::Part& part : _entries.at(KeyOf(body)).parts) {
        Bounds reach = part.collider->GetBounds();
        // The size spans both sides, hence the doubling. At speed 10 and 0.02 seconds the reach
        // grows by 0.2 + 0.5 on each side, 1.4 in all.
        reach.size += 2 * (Math::Length(body._velocity) * seconds + OBSTACLE_MARGIN);
        _space.FindNear(reach, *near);
    }
    for (Collider* collider : *near) {
        // A collider of a body loaded in this step is already in the solver as one of its parts.
        // Those of kinematic or refused bodies go in as obstacles.
        const Entry* ownBody = collider->Body() ? Find(_entries, KeyOf(*collider->Body())) : nullptr;
        if (collider->IsTrigger() || (ownBody && ownBody->lastStep == _step) || !collider->IsInWorld())
            continue;
        Entry& entry = _entries[KeyOf(*collider)];
        // The exchange stores the current version and yields the old one. With 3 stored and 4
        // current the obstacle is replaced; found again near another part, it yields 4 and is left
        // alone.
        if (std::exchange(entry.hullVersion, collider->_hullVersion) != collider->_hullVersion) {
            _solver->Remove(KeyOf(*collider));
            _solver->AddObstacle(KeyOf(*collider), *collider);
        }
        entry.lastStep = _step;
    }
}

void Simulation::DropUnusedEntries() {
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        if (entry->second.lastStep == _step) {
            ++entry;
        } else {
            _solver->Remove(entry->first);
            // The erase returns where to go on from, so only the other branch advances.
            entry = _entries.unordered_erase(entry);
        }
    }
}

void Simulation::Report(const Solver::Contact& contact) {
    for (const ContactEvents* events : contact.first->_listeners) {
        // Asked again for each listener, since an earlier one may have disabled the collider.
        if (events && contact.first->IsActiveAndEnabled()) {
            Log::Guard("Physics", [&] {
                events->onCollision.Raise({contact.second, contact.point, contact.normal, contact.impulse});
            });
        }
    }
}

} // namespace Orvane::Engine
