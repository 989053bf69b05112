#include <box2d/box2d.h>

#include "engine/physics/geometry/Flat.h"
#include "engine/physics/simulation/Solver.h"

namespace Orvane::Engine {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
/// Box2D asserts on a shape with next to no area.
constexpr float MIN_HALF_WIDTH = 0.01f;

b2Vec2 ToBox2D(Vector3 vector) {
    return {vector.x, vector.y};
}

Vector3 FromBox2D(b2Vec2 vector) {
    return {vector.x, vector.y, 0};
}

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

void AddFixture(b2Body& body, Collider& collider, const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.density = 1;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    body.CreateFixture(&definition);
}

void AddRectangle(b2Body& body, Collider& collider, Vector3 center, Vector2 half, float radians) {
    b2PolygonShape rectangle;
    rectangle.SetAsBox(std::max(half.x, MIN_HALF_WIDTH), std::max(half.y, MIN_HALF_WIDTH), ToBox2D(center), radians);
    AddFixture(body, collider, rectangle);
}

void AddDisc(b2Body& body, Collider& collider, Vector3 center, float radius) {
    b2CircleShape disc;
    disc.m_p = ToBox2D(center);
    disc.m_radius = std::max(radius, MIN_HALF_WIDTH);
    AddFixture(body, collider, disc);
}

void AddPiece(b2Body& body, Collider& collider, const Convex& piece) {
    if (const auto* box = std::get_if<OrientedBox>(&piece))
        return AddRectangle(body, collider, box->center, box->halfExtents,
                            Flat::AngleOf(box->rotation) * Math::DEG_TO_RAD);

    const auto& [start, end, radius] = std::get<Capsule>(piece);
    AddDisc(body, collider, start, radius);
    if (!Math::Approximately(start, end)) {
        const Vector3 axis = end - start;
        AddDisc(body, collider, end, radius);
        // Box2D gives polygons a thin skin, which would stand proud of the discs and catch on corners.
        AddRectangle(body, collider, start + axis / 2.0f, {Math::Length(axis) / 2, radius - b2_polygonRadius},
                     std::atan2(axis.y, axis.x));
    }
}

class Box2DSolver : public Solver, private b2ContactListener {
public:
    Box2DSolver() {
        _world.SetAllowSleeping(false);
        _world.SetContactListener(this);
    }

    void AddBody(Key key, std::span<const Part> parts) override {
        b2Body& body = Insert(key, b2_dynamicBody);
        for (const Part& part : parts)
            AddPiece(body, *part.collider, part.shape);
    }

    void AddObstacle(Key key, Collider& collider) override {
        b2Body& body = Insert(key, b2_staticBody);
        std::vector<Convex> pieces;
        collider.CollectPieces(collider.GetBounds(), pieces);
        for (const Convex& piece : pieces)
            AddPiece(body, collider, piece);
    }

    void Remove(Key key) override {
        if (const auto entry = _bodies.extract(key))
            _world.DestroyBody(entry.mapped());
    }

    void Load(Key key, const PhysicsBody& settings, const Motion& motion) override {
        b2Body& body = *_bodies.at(key);
        body.SetFixedRotation(HasFlag(settings.constraints, Freeze::RotationZ));
        b2MassData mass;
        body.GetMassData(&mass);
        if (mass.mass != settings.Mass()) {
            mass.I *= settings.Mass() / mass.mass;
            mass.mass = settings.Mass();
            body.SetMassData(&mass);
        }
        body.SetTransform(ToBox2D(motion.position), Flat::AngleOf(motion.rotation) * Math::DEG_TO_RAD);
        body.SetLinearVelocity(ToBox2D(motion.velocity));
        body.SetAngularVelocity(motion.spin.z);
    }

    void Step(float seconds, const PairFilter& collide, std::vector<Contact>& contacts) override {
        _collide = &collide;
        _contacts = &contacts;
        _world.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }

    Motion MotionOf(Key key) const override {
        const b2Body& body = *_bodies.at(key);
        return {FromBox2D(body.GetPosition()), Flat::Rotation(body.GetAngle() * Math::RAD_TO_DEG),
                FromBox2D(body.GetLinearVelocity()), Math::FORWARD * body.GetAngularVelocity()};
    }

private:
    b2Body& Insert(Key key, b2BodyType type) {
        b2BodyDef definition;
        definition.type = type;
        return *(_bodies[key] = _world.CreateBody(&definition));
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        contact->SetEnabled((*_collide)(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB())));
        float friction = 1;
        float bounciness = 0;
        for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
            if (fixture->GetBody()->GetType() == b2_dynamicBody) {
                const PhysicsBody& settings = *ColliderOf(fixture)->Body();
                friction *= Math::Clamp(settings.friction, 0, 10);
                bounciness = std::max(bounciness, Math::Clamp01(settings.bounciness));
            }
        }
        contact->SetFriction(friction);
        contact->SetRestitution(bounciness);
    }

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const Vector3 normal = FromBox2D(manifold.normal);
        const float strength = std::accumulate(impulse->normalImpulses, impulse->normalImpulses + impulse->count, 0.0f);
        _contacts->push_back({ColliderOf(contact->GetFixtureB()), ColliderOf(contact->GetFixtureA()),
                              FromBox2D(manifold.points[0]), normal, normal * strength});
    }

    b2World _world{b2Vec2(0, 0)};
    std::unordered_map<Key, b2Body*> _bodies;
    // During a step:
    const PairFilter* _collide = nullptr;
    std::vector<Contact>* _contacts = nullptr;
};

} // namespace

std::unique_ptr<Solver> MakeBox2DSolver() {
    return std::make_unique<Box2DSolver>();
}

} // namespace Orvane::Engine
