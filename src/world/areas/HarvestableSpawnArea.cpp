/*
 * Puts harvestables on random free spots of an area and spawns them on the network.
 * GetRandomPosition proposes a spot and IsOccupied turns it down if something is in the way, and
 * only then is an instance taken, tied to the area and spawned. OnCreate lets the older field
 * stand in for an empty `prefab`.
 */
#include "world/areas/HarvestableSpawnArea.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "world/loot/HarvestableEntity.h"

namespace Orvane {
namespace {

// The mask includes harvestables, so a new one also keeps clear of those already grown. 2D
// colliders live in a separate physics world, so a 2D game has to ask that one.
bool IsOccupied(Vector3 position, float radius) {
    const GameInstance& game = *GameInstance::Singleton();
    const LayerMask entities = game.playerLayer.Mask() | game.playingLayer.Mask() | game.monsterLayer.Mask() |
                               game.npcLayer.Mask() | game.vehicleLayer.Mask() | game.itemDropLayer.Mask() |
                               game.buildingLayer.Mask() | game.harvestableLayer.Mask();
    if (game.Is2D())
        return !Engine::Physics2D::OverlapCircle(position, radius, entities).empty();
    return !Engine::Physics::OverlapSphere(position, radius, entities).empty();
}

} // namespace

void HarvestableSpawnArea::Describe(TypeBuilder<HarvestableSpawnArea>& builder) {
    builder.Base<GameSpawnArea>();
    builder.Field("harvestableEntity", &HarvestableSpawnArea::harvestableEntity);
}

void HarvestableSpawnArea::OnCreate() {
    GameSpawnArea::OnCreate();
    // A `prefab` that is already set wins; otherwise the older pointer moves over and leaves null
    // behind.
    if (!prefab)
        prefab = std::exchange(harvestableEntity, nullptr);
}

LayerMask HarvestableSpawnArea::GroundLayerMask() const {
    return GameInstance::Singleton()->GetHarvestableSpawnGroundDetectionLayerMask();
}

void HarvestableSpawnArea::RegisterWithGame(HarvestableEntity& original) const {
    GameInstance::AddHarvestableEntities(&original);
}

HarvestableEntity* HarvestableSpawnArea::SpawnInternal(HarvestableEntity& original, int32_t level) {
    Vector3 position;
    // One spot is tried per call. Both tests come before Take, so a refusal leaves no instance to
    // clean up.
    if (!GetRandomPosition(position) || IsOccupied(position, original.ColliderDetectionRadius()))
        return nullptr;
    Engine::NetObjects& objects = BaseGameNetworkManager::Singleton()->Objects();
    HarvestableEntity* harvestable = objects.Take(original, position, GetRandomRotation());
    harvestable->SetSpawnArea(this, &original, level, position);
    harvestable->InitStats();
    objects.Spawn(*harvestable);
    return harvestable;
}

} // namespace Orvane
