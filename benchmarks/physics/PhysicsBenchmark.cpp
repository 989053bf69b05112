#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <deque>
#include <random>

#include "engine/EngineTypes.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/geometry/BulletMath.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {
namespace {

constexpr float FRAME_SECONDS = 0.02f;

/// A field with one rock and 25 square metres for every walker, so that a larger crowd is no denser.
class Field {
public:
    explicit Field(int walkers) : _halfWidth(std::sqrt(walkers * 25.0f) / 2) {
        ResetEngine();
        Place<BoxCollider>({0, -0.5f, 0})->SetSize({4 * _halfWidth, 1, 4 * _halfWidth});
        for (int rock = 0; rock < walkers; ++rock)
            Place<BoxCollider>(RandomSpot() + Math::UP * 0.5f);
    }
    ~Field() { ResetEngine(); }

    template <class T>
    static T* Place(Vector3 position) {
        SceneObject* object = World::Create();
        object->SetPosition(position);
        return object->AddComponent<T>();
    }

    Vector3 RandomSpot() { return RandomOffset() * _halfWidth; }
    Vector3 RandomOffset() { return {_unit(_random), 0, _unit(_random)}; }

private:
    float _halfWidth;
    std::mt19937 _random{1};
    std::uniform_real_distribution<float> _unit{-1, 1};
};

/// Each capsule has a hit box and listens for triggers, as a character does.
void FrameOfCapsules(benchmark::State& state) {
    Field field(state.range(0));
    std::vector<std::pair<CapsuleMover*, Vector3>> walkers;
    for (int index = 0; index < state.range(0); ++index) {
        auto* mover = Field::Place<CapsuleMover>(field.RandomSpot());
        mover->Owner().CreateChild("HitBox")->AddComponent<BoxCollider>()->SetTrigger(true);
        ContactEvents::Of(mover->Owner());
        walkers.emplace_back(mover, Math::Normalize(field.RandomOffset()) * 5.0f);
    }
    const Quaternion veer = Math::Euler(0, 1, 0);
    for (auto _ : state) {
        for (auto& [mover, velocity] : walkers) {
            velocity = veer * velocity;
            mover->Move((velocity + Math::DOWN * 9.6f) * FRAME_SECONDS);
        }
        World::Step(FRAME_SECONDS);
    }
}
// A shared machine slows single runs at random, so each crowd is measured five times and the medians are compared.
BENCHMARK(FrameOfCapsules)->Arg(1000)->Arg(2000)->Iterations(500)->Repetitions(5)->Unit(benchmark::kMillisecond);

/// Players who come in at one spot and stay there: each walks to its own place within a metre of the others, as
/// a player's client that does not collide with the others leads its character on a map server, and so keeps
/// pushing into them.
void FrameOfAThrong(benchmark::State& state) {
    Field field(0);
    Field::Place<BoxCollider>({0, -0.5f, 0})->SetSize({40, 1, 40});
    std::mt19937 random(2);
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    std::vector<std::pair<CapsuleMover*, Vector3>> movers;
    for (int index = 0; index < state.range(0); ++index) {
        const Vector3 place{unit(random), 0, unit(random)};
        movers.emplace_back(Field::Place<CapsuleMover>(place), place);
    }
    constexpr float SPEED = 5;
    for (auto _ : state) {
        for (auto& [mover, place] : movers) {
            const Vector3 toPlace = place - mover->Owner().Position();
            const Vector3 level{toPlace.x, 0, toPlace.z};
            const float length = Math::Length(level);
            const Vector3 walk = length > SPEED * FRAME_SECONDS ? level / length * SPEED * FRAME_SECONDS : level;
            mover->Move(walk + Math::DOWN * 9.6f * FRAME_SECONDS * FRAME_SECONDS);
        }
        World::Step(FRAME_SECONDS);
    }
}
BENCHMARK(FrameOfAThrong)->Arg(50)->Arg(200)->Iterations(100)->Repetitions(3)->Unit(benchmark::kMillisecond);

/// Each agent wanders about its home, with avoidance, and plans a new path whenever it arrives.
void FrameOfAgents(benchmark::State& state) {
    Field field(state.range(0));
    std::vector<std::pair<NavAgent*, Vector3>> walkers;
    for (int index = 0; index < state.range(0); ++index) {
        const Vector3 home = field.RandomSpot();
        walkers.emplace_back(Field::Place<NavAgent>(home), home);
    }
    const auto runFrame = [&] {
        for (const auto& [agent, home] : walkers) {
            if (!agent->HasPath())
                agent->SetDestination(home + field.RandomOffset() * 10.0f);
        }
        World::Step(FRAME_SECONDS);
    };
    // The mesh is baked on the way.
    for (int frame = 0; frame < 200; ++frame)
        runFrame();
    for (auto _ : state)
        runFrame();
}
BENCHMARK(FrameOfAgents)->Arg(1000)->Arg(2000)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMillisecond);

constexpr int RAY_TARGETS = 2000;
constexpr float RAY_LENGTH = 50;

std::vector<Ray> MakeRays(Field& field) {
    std::vector<Ray> rays(1024);
    for (Ray& ray : rays)
        ray = {field.RandomSpot() + Math::UP * 0.8f, Math::Normalize(field.RandomOffset() + Math::DOWN * 0.01f)};
    return rays;
}

void RayThroughEngine(benchmark::State& state) {
    Field field(RAY_TARGETS);
    const std::vector<Ray> rays = MakeRays(field);
    size_t next = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next++ % rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(ray.origin, ray.direction, RAY_LENGTH));
    }
}
BENCHMARK(RayThroughEngine);

/// The same boxes and rays in a collision world of Bullet's own.
void RayThroughBullet(benchmark::State& state) {
    Field field(RAY_TARGETS);
    const std::vector<Ray> rays = MakeRays(field);
    std::deque<btBoxShape> shapes;
    std::deque<btCollisionObject> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (const BoxCollider* box : World::FindAll<BoxCollider>()) {
        btCollisionObject& object = objects.emplace_back();
        object.setCollisionShape(&shapes.emplace_back(ToBullet(box->Size() / 2.0f)));
        object.setWorldTransform(ToBullet(box->Owner().Position(), {}));
        world.addCollisionObject(&object);
    }
    broadphase.optimize();

    size_t next = 0;
    for (auto _ : state) {
        const Ray& ray = rays[next++ % rays.size()];
        btCollisionWorld::ClosestRayResultCallback hit(ToBullet(ray.origin), ToBullet(ray.PointAt(RAY_LENGTH)));
        world.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
        benchmark::DoNotOptimize(hit.m_closestHitFraction);
    }
}
BENCHMARK(RayThroughBullet);

} // namespace
} // namespace Orvane::Engine
