#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/SurfaceCollider.h"
#include "engine/physics/geometry/BulletMath.h"
#include "engine/physics/geometry/TriangleSurface.h"
#include "engine/physics/simulation/Solver.h"

namespace Orvane::Engine {
namespace {

constexpr int MAX_SUBSTEPS = 16;
/// Bullet cannot collide a shape of no thickness.
constexpr float MIN_HALF_THICKNESS = 0.005f;

/// A body or an obstacle, with everything that Bullet refers to but does not own.
struct BulletThing {
    std::vector<Collider*> colliders;
    std::shared_ptr<const TriangleSurface> surface;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btRigidBody> body;
    /// In the frame of the body's object.
    btTransform centerOfMass = btTransform::getIdentity();
    float halfThickness = Math::INFINITE;

    static const BulletThing& Of(const btCollisionObject* object) {
        return *static_cast<const BulletThing*>(object->getUserPointer());
    }

    /// Returns the new shape's pose.
    btTransform AddShape(const Convex& piece) {
        if (const auto* box = std::get_if<OrientedBox>(&piece)) {
            const Vector3 half = glm::max(box->halfExtents, MIN_HALF_THICKNESS);
            halfThickness = std::min({halfThickness, half.x, half.y, half.z});
            shapes.push_back(std::make_unique<btBoxShape>(ToBullet(half)));
            return ToBullet(box->center, box->rotation);
        }
        const auto& capsule = std::get<Capsule>(piece);
        const float radius = std::max(capsule.radius, MIN_HALF_THICKNESS);
        halfThickness = std::min(halfThickness, radius);
        if (Math::Approximately(capsule.start, capsule.end)) {
            shapes.push_back(std::make_unique<btSphereShape>(radius));
            return ToBullet(capsule.start, {});
        }
        const Vector3 axis = capsule.end - capsule.start;
        shapes.push_back(std::make_unique<btCapsuleShape>(radius, Math::Length(axis)));
        return ToBullet(capsule.start + axis / 2.0f, Math::FromToRotation(Math::UP, axis));
    }
};

/// Lets two things collide when any collider of one may collide with any of the other.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* first, const btCollisionObject* second) override {
        for (const Collider* one : BulletThing::Of(first).colliders) {
            for (const Collider* other : BulletThing::Of(second).colliders) {
                if ((*collide)(*one, *other))
                    return true;
            }
        }
        return false;
    }

    bool needsResponse(const btCollisionObject* first, const btCollisionObject* second) override {
        return needsCollision(first, second);
    }

    const Solver::PairFilter* collide = nullptr;
};

class BulletSolver : public Solver {
public:
    BulletSolver() { _world.setGravity({0, 0, 0}); }

    ~BulletSolver() override {
        for (const auto& [key, thing] : _things)
            _world.removeRigidBody(thing->body.get());
    }

    void AddBody(Key key, std::span<const Part> parts) override {
        auto thing = std::make_unique<BulletThing>();
        Vector3 center;
        for (const Part& part : parts)
            center += ConvexTests::BoundsOf(part.shape).center / static_cast<float>(parts.size());
        thing->centerOfMass.setOrigin(ToBullet(center));

        auto compound = std::make_unique<btCompoundShape>(false);
        for (const Part& part : parts) {
            const btTransform pose = thing->centerOfMass.inverseTimes(thing->AddShape(part.shape));
            compound->addChildShape(pose, thing->shapes.back().get());
            thing->colliders.push_back(part.collider);
        }
        thing->shapes.push_back(std::move(compound));
        Insert(key, std::move(thing), 1, btTransform::getIdentity());
    }

    void AddObstacle(Key key, Collider& collider) override {
        auto thing = std::make_unique<BulletThing>();
        thing->colliders = {&collider};
        btTransform pose;
        if (const auto* mesh = Cast<SurfaceCollider>(&collider); mesh && mesh->Surface()) {
            thing->surface = mesh->Surface();
            thing->shapes.push_back(std::make_unique<btScaledBvhTriangleMeshShape>(&thing->surface->BulletShape(),
                                                                                   ToBullet(mesh->Owner().Scale())));
            pose = ToBullet(mesh->Owner().Position(), mesh->Owner().Rotation());
        } else {
            std::vector<Convex> pieces;
            collider.CollectPieces(collider.GetBounds(), pieces);
            if (pieces.empty())
                return;
            pose = thing->AddShape(pieces.front());
        }
        Insert(key, std::move(thing), 0, pose);
    }

    void Remove(Key key) override {
        if (const auto* thing = Find(_things, key)) {
            _world.removeRigidBody((*thing)->body.get());
            _things.unordered_erase(key);
        }
    }

    void Load(Key key, const PhysicsBody& settings, const Motion& motion) override {
        const BulletThing& thing = *_things.at(key);
        const auto freedom = [&](Freeze x, Freeze y, Freeze z) {
            const auto isFree = [&](Freeze axis) { return HasFlag(settings.constraints, axis) ? 0.0f : 1.0f; };
            return btVector3(isFree(x), isFree(y), isFree(z));
        };
        btRigidBody& body = *thing.body;
        btVector3 inertia;
        body.getCollisionShape()->calculateLocalInertia(settings.Mass(), inertia);
        body.setMassProps(settings.Mass(), inertia);
        body.setLinearFactor(freedom(Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
        body.setAngularFactor(freedom(Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
        body.setFriction(Math::Clamp(settings.friction, 0, 10));
        body.setRestitution(Math::Clamp01(settings.bounciness));
        body.setCenterOfMassTransform(ToBullet(motion.position, motion.rotation) * thing.centerOfMass);
        body.setLinearVelocity(ToBullet(motion.velocity));
        body.setAngularVelocity(ToBullet(motion.spin));
    }

    void Step(float seconds, const PairFilter& collide, std::vector<Contact>& contacts) override {
        _dispatcher.collide = &collide;
        const int substeps = SubstepsFor(seconds);
        for (int substep = 0; substep < substeps; ++substep) {
            _world.stepSimulation(seconds / substeps, 0);
            for (int manifold = 0; manifold < _dispatcher.getNumManifolds(); ++manifold)
                NoteContact(*_dispatcher.getManifoldByIndexInternal(manifold), contacts);
        }
    }

    Motion MotionOf(Key key) const override {
        const BulletThing& thing = *_things.at(key);
        const btTransform pose = thing.body->getCenterOfMassTransform() * thing.centerOfMass.inverse();
        return {FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()),
                FromBullet(thing.body->getLinearVelocity()), FromBullet(thing.body->getAngularVelocity())};
    }

private:
    void Insert(Key key, std::unique_ptr<BulletThing> thing, float mass, const btTransform& pose) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, thing->shapes.back().get());
        info.m_startWorldTransform = pose;
        // Bullet multiplies those of the two sides, so an obstacle leaves both to the body.
        info.m_friction = 1;
        info.m_restitution = 1;
        thing->body = std::make_unique<btRigidBody>(info);
        thing->body->setUserPointer(thing.get());
        if (mass > 0)
            thing->body->setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(thing->body.get());
        _things[key] = std::move(thing);
    }

    /// Enough that no body passes more than halfway through anything between two looks.
    int SubstepsFor(float seconds) const {
        float substeps = 1;
        for (const auto& [key, thing] : _things)
            substeps = std::max(substeps, thing->body->getLinearVelocity().length() * seconds / thing->halfThickness);
        return std::min(Math::CeilToInt(substeps), MAX_SUBSTEPS);
    }

    void NoteContact(const btPersistentManifold& manifold, std::vector<Contact>& contacts) {
        if (manifold.getNumContacts() == 0 || !_dispatcher.needsCollision(manifold.getBody0(), manifold.getBody1()))
            return;
        const btManifoldPoint& touch = manifold.getContactPoint(0);
        Contact contact{BulletThing::Of(manifold.getBody0()).colliders.front(),
                        BulletThing::Of(manifold.getBody1()).colliders.front(), FromBullet(touch.m_positionWorldOnB),
                        FromBullet(touch.m_normalWorldOnB)};
        for (int index = 0; index < manifold.getNumContacts(); ++index) {
            const btManifoldPoint& point = manifold.getContactPoint(index);
            contact.impulse += FromBullet(point.m_normalWorldOnB) * point.getAppliedImpulse();
        }
        const auto known = std::ranges::find_if(contacts, [&](const Contact& other) {
            return other.first == contact.first && other.second == contact.second;
        });
        if (known != contacts.end())
            known->impulse += contact.impulse;
        else
            contacts.push_back(contact);
    }

    /// The default pools take megabytes. Bullet turns to the heap when these run out.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
        return info;
    }

    btDefaultCollisionConfiguration _configuration{SmallPools()};
    FilteringDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _constraints;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_constraints, &_configuration};
    OrderedMap<Key, std::unique_ptr<BulletThing>> _things;
};

} // namespace

std::unique_ptr<Solver> MakeBulletSolver() {
    return std::make_unique<BulletSolver>();
}

} // namespace Orvane::Engine
