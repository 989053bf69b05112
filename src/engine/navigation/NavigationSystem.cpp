#include "engine/navigation/NavigationSystem.h"

#include <ranges>

#include "engine/base/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavWalker.h"
#include "engine/physics/space/PhysicsSystem.h"
#include "engine/physics/space/PlaceOrder.h"
#include "engine/physics/space/Scratch.h"

namespace Orvane::Engine {
namespace {

constexpr int MAX_NEIGHBOURS = 6;
constexpr int MAX_NEIGHBOUR_CANDIDATES = 48;
constexpr float NEIGHBOUR_GRID_CELL = 3;
/// How far beyond its own radius a walker looks out for others.
constexpr float LOOKOUT_DISTANCE = 3;
/// Detour's grid numbers its entries in 16 bits.
constexpr int MAX_MAPPED_WALKERS = 0xfffe;
/// An obstacle that has moved less than this is not worth baking again for.
constexpr float OBSTACLE_TOLERANCE = 0.1f;
/// The side of the blocks by which walkers are put in order.
constexpr float WALKER_BLOCK_SIZE = 4;

dtObstacleAvoidanceParams AvoidanceParams(NavAgent::Avoidance quality) {
    // Directions, rings and rounds of refinement in which velocities are tried.
    static constexpr uint8_t SAMPLING[][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    const auto& [directions, rings, rounds] = SAMPLING[Math::Clamp(static_cast<int>(quality) - 1, 0, 3)];
    return {.velBias = 0.5f,
            .weightDesVel = 2,
            .weightCurVel = 0.75f,
            .weightSide = 0.75f,
            .weightToi = 2.5f,
            .horizTime = 2.5f,
            .adaptiveDivs = directions,
            .adaptiveRings = rings,
            .adaptiveDepth = rounds};
}

} // namespace

NavigationSystem::NavigationSystem() {
    Configure({});
    _avoidance.init(MAX_NEIGHBOURS, 1);
    PhysicsSystem::Get().Space(false).onSceneryChanged.Add(this, &NavigationSystem::Invalidate);
}

void NavigationSystem::Configure(const NavigationSettings& settings) {
    if (!(settings.cellSize >= 0.02f && settings.cellSize <= 5 && settings.agentRadius >= 0 &&
          settings.agentRadius <= 50 * settings.cellSize && settings.agentHeight > 0 && settings.agentHeight <= 12 &&
          settings.stepHeight >= 0 && settings.stepHeight <= settings.agentHeight && std::isfinite(settings.maxSlope)))
        throw std::invalid_argument("the navigation settings are out of range");

    _settings = settings;
    _mesh = std::make_unique<TiledNavMesh>(settings, std::bind_front(&NavigationSystem::GeometryIn, this));
    for (NavWalker* walker : _walkers)
        walker->ForgetPlace();
}

TiledNavMesh& NavigationSystem::Mesh() {
    // The mesh is made of scenery alone: whatever else has moved waits for the physics step.
    ColliderSpace& space = PhysicsSystem::Get().Space(false);
    space.SyncScenery();
    space.ReviewScenery();
    if (!_changedObstacles.empty()) {
        for (NavObstacle* obstacle : _changedObstacles)
            Recarve(*obstacle);
        _changedObstacles.clear();
    }
    return *_mesh;
}

TileGeometry NavigationSystem::GeometryIn(const Bounds& region) const {
    TileGeometry geometry;
    Scratch<Collider*> near;
    PhysicsSystem::Get().Space(false).FindTouching(region, ColliderTree::Kinds::Solid, *near);
    for (const Collider* collider : *near) {
        if (collider->IsScenery() && _settings.layers.Contains(collider->Owner().Layer()) &&
            !collider->GetComponent<NavObstacle>() && !collider->FindInParents<NavAgent>())
            ColliderSpace::AppendSyncedPieces(*collider, region, geometry.scenery);
    }
    for (const auto& [obstacle, volume] : _obstacles) {
        if (ConvexTests::BoundsOf(volume).Intersects(region))
            geometry.carved.push_back(volume);
    }
    return geometry;
}

void NavigationSystem::Remove(NavObstacle& obstacle) {
    _changedObstacles.unordered_erase(&obstacle);
    if (const Convex* volume = Find(_obstacles, &obstacle)) {
        Invalidate(ConvexTests::BoundsOf(*volume));
        _obstacles.unordered_erase(&obstacle);
    }
}

void NavigationSystem::Recarve(NavObstacle& obstacle) {
    const Convex volume = obstacle.MakeVolume();
    const Bounds bounds = ConvexTests::BoundsOf(volume);
    if (const Convex* carved = Find(_obstacles, &obstacle)) {
        const auto* box = std::get_if<OrientedBox>(&volume);
        const auto* carvedBox = std::get_if<OrientedBox>(carved);
        const Bounds before = ConvexTests::BoundsOf(*carved);
        const bool hasTurned = box && carvedBox && Math::Angle(box->rotation, carvedBox->rotation) > 1;
        const float shift = Math::Distance(before.center, bounds.center) + Math::Distance(before.size, bounds.size);
        if (carved->index() == volume.index() && !hasTurned && shift < OBSTACLE_TOLERANCE)
            return;
        Invalidate(before);
        _obstacles.unordered_erase(&obstacle);
    }
    if (IsWithinWorld(bounds.center) && IsWithinWorld(bounds.size)) {
        _obstacles.emplace(&obstacle, volume);
        Invalidate(bounds);
    }
}

void NavigationSystem::Run(FramePhase phase) {
    const float seconds = Time::DeltaTime();
    if (phase != FramePhase::Navigation || _walkers.empty() || seconds <= 0)
        return;

    // Walkers are taken in an order of place, so that each finds the tiles and the neighbours that the one before read
    // still in the cache; in the order in which they came, a crowd of thousands misses it at nearly every step.
    Scratch<std::pair<uint64_t, uint32_t>> order;
    for (uint32_t index = 0; index < _walkers.size(); ++index)
        order->emplace_back(PlaceOrder::NumberOf((*_walkers.nth(index))->Position(), WALKER_BLOCK_SIZE), index);
    std::ranges::sort(*order);

    TiledNavMesh& mesh = Mesh();
    // Each walker goes into the grid as soon as it has steered, while what it is made of is still in the cache. The
    // grid keeps its entries in the order of their arrival, so neighbours lie together in it too.
    const uint32_t mapped = ClearGrid();
    for (const auto& [place, index] : *order) {
        NavWalker& walker = **_walkers.nth(index);
        walker.Steer(mesh);
        if (index < mapped && walker.IsOnMesh()) {
            const Vector3 position = walker.Position();
            _grid->addItem(static_cast<uint16_t>(index), position.x, position.z, position.x, position.z);
        }
    }

    // Everyone decides before anyone moves, so that the order of the walkers favours none.
    Scratch<std::optional<Vector3>> detours;
    detours->resize(_walkers.size());
    for (const auto& [place, index] : *order)
        (*detours)[index] = Avoid(**_walkers.nth(index));
    for (const auto& [place, index] : *order)
        (*_walkers.nth(index))->Advance(mesh, seconds, (*detours)[index]);
}

uint32_t NavigationSystem::ClearGrid() {
    const int count = std::min(Count(_walkers), MAX_MAPPED_WALKERS);
    if (count > _gridCapacity) {
        _gridCapacity = std::min(2 * count, MAX_MAPPED_WALKERS);
        _grid = std::make_unique<dtProximityGrid>();
        _grid->init(_gridCapacity, NEIGHBOUR_GRID_CELL);
    }
    _grid->clear();
    return static_cast<uint32_t>(count);
}

std::optional<Vector3> NavigationSystem::Avoid(const NavWalker& walker) {
    const NavAgent& agent = walker.Agent();
    if (agent.avoidance == NavAgent::Avoidance::None || walker.WishedVelocity() == Vector3())
        return std::nullopt;

    // Nothing beyond the destination is in the way.
    const Vector3 position = walker.Position();
    const float range =
        Math::Clamp(agent.radius, 0, 50) + std::min(LOOKOUT_DISTANCE, Math::Distance(position, walker.Destination()));
    uint16_t candidates[MAX_NEIGHBOUR_CANDIDATES];
    const int count = _grid->queryItems(position.x - range, position.z - range, position.x + range, position.z + range,
                                        candidates, MAX_NEIGHBOUR_CANDIDATES);
    // By distance, and at equal distances by the order of the walkers, whatever order the grid gives them in.
    Scratch<std::pair<float, uint16_t>> neighbours;
    for (const uint16_t index : std::span(candidates, count)) {
        const NavWalker* other = *_walkers.nth(index);
        const float distance = Math::Distance(position, other->Position());
        const bool isOnSameFloor =
            std::abs(other->Position().y - position.y) < (agent.height + other->Agent().height) / 2;
        // Two that stand within each other, as after spawning on one spot, could only dither. This also skips itself.
        const bool isApart = distance > (agent.radius + other->Agent().radius) / 2;
        if (isOnSameFloor && isApart && distance < range)
            neighbours->emplace_back(distance, index);
    }
    if (neighbours->empty())
        return std::nullopt;

    std::ranges::sort(*neighbours);
    _avoidance.reset();
    for (const uint16_t index :
         std::span(*neighbours).first(std::min(Count(*neighbours), MAX_NEIGHBOURS)) | std::views::values) {
        const NavWalker* other = *_walkers.nth(index);
        const Vector3 otherPosition = other->Position();
        _avoidance.addCircle(&otherPosition.x, other->Agent().radius, &other->Velocity().x, &other->WishedVelocity().x);
    }
    const dtObstacleAvoidanceParams params = AvoidanceParams(agent.avoidance);
    Vector3 velocity;
    _avoidance.sampleVelocityAdaptive(&position.x, agent.radius, agent.speed, &walker.Velocity().x,
                                      &walker.WishedVelocity().x, &velocity.x, &params);
    return IsWithinWorld(velocity) ? std::optional(velocity) : std::nullopt;
}

} // namespace Orvane::Engine
