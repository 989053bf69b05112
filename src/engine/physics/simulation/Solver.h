#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace Orvane::Engine {

/// Resolves the collisions of dynamic bodies: Bullet in 3D, Box2D in 2D. It holds only those bodies and the colliders
/// close to them, so that characters and scenery cost it nothing.
class Solver {
public:
    /// Names a body or an obstacle within the solver.
    using Key = uint64_t;

    /// Where a body is and how it moves.
    struct Motion {
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
        /// Radians a second about each world axis.
        Vector3 spin;
    };

    /// One convex collider of a body, in the body's own frame.
    struct Part {
        Collider* collider = nullptr;
        Convex shape;
    };

    /// Two colliders that pressed on each other. The normal and the impulse are those that the first one felt.
    struct Contact {
        Collider* first = nullptr;
        Collider* second = nullptr;
        Vector3 point;
        Vector3 normal;
        Vector3 impulse;
    };

    using PairFilter = std::function<bool(const Collider&, const Collider&)>;

    virtual ~Solver() = default;

    virtual void AddBody(Key key, std::span<const Part> parts) = 0;
    virtual void AddObstacle(Key key, Collider& collider) = 0;
    virtual void Remove(Key key) = 0;

    /// Hands over a body's settings and motion, before each step.
    virtual void Load(Key key, const PhysicsBody& body, const Motion& motion) = 0;
    virtual void Step(float seconds, const PairFilter& collide, std::vector<Contact>& contacts) = 0;
    virtual Motion MotionOf(Key key) const = 0;
};

std::unique_ptr<Solver> MakeBulletSolver();
std::unique_ptr<Solver> MakeBox2DSolver();

} // namespace Orvane::Engine
