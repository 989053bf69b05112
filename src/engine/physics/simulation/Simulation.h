#pragma once

#include "engine/physics/simulation/Solver.h"

namespace Orvane::Engine {

class ColliderSpace;

/// Moves the bodies of one dimension. It applies gravity, forces and drag itself, and hands to the solver only the
/// dynamic bodies that have something solid.
class Simulation {
public:
    Simulation(ColliderSpace& space, std::unique_ptr<Solver> solver) : _space(space), _solver(std::move(solver)) {}

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    void Add(PhysicsBody& body) { _bodies.insert(&body); }
    void Remove(PhysicsBody& body) { _bodies.unordered_erase(&body); }
    void Step(float seconds);

private:
    /// A body or an obstacle, as the solver was given it.
    struct Entry {
        std::vector<Solver::Part> parts;
        uint32_t hullVersion = 0;
        uint64_t lastStep = 0;
    };

    static Solver::Motion ReadMotion(const PhysicsBody& body);
    static void WriteMotion(PhysicsBody& body, const Solver::Motion& motion);
    void Accelerate(PhysicsBody& body, float seconds) const;
    static void Drift(PhysicsBody& body, float seconds);

    /// False for a body with nothing solid.
    bool LoadBody(PhysicsBody& body);
    void LoadObstaclesNear(const PhysicsBody& body, float seconds);
    void DropUnusedEntries();
    static void Report(const Solver::Contact& contact);

    ColliderSpace& _space;
    std::unique_ptr<Solver> _solver;
    Vector3 _gravity{0, -9.81f, 0};
    OrderedSet<PhysicsBody*> _bodies;
    OrderedMap<Solver::Key, Entry> _entries;
    uint64_t _step = 0;
};

} // namespace Orvane::Engine
