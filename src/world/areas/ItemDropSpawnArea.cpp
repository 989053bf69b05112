/*
 * Spawns item drops at random spots of an area, tying each to the area before it goes out on the
 * network.
 */
#include "world/areas/ItemDropSpawnArea.h"

#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {

LayerMask ItemDropSpawnArea::GroundLayerMask() const {
    return GameInstance::Singleton()->GetItemDropGroundDetectionLayerMask();
}

void ItemDropSpawnArea::RegisterWithGame(ItemDropEntity& original) const {
    GameInstance::AddItemDropEntities(&original);
}

ItemDropEntity* ItemDropSpawnArea::SpawnInternal(ItemDropEntity& original, int32_t level) {
    Vector3 position;
    // Unlike harvestables, drops are not tested for free room, so they may lie close together or
    // against other things. Null means that no spot was found and nothing was taken.
    if (!GetRandomPosition(position))
        return nullptr;
    Engine::NetObjects& objects = BaseGameNetworkManager::Singleton()->Objects();
    ItemDropEntity* drop = objects.Take(original, position, GetRandomRotation());
    drop->SetSpawnArea(this, &original, level, position);
    objects.Spawn(*drop);
    return drop;
}

} // namespace Orvane
