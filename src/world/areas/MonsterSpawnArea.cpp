/*
 * Spawns monsters at random spots of an area, with the final say on the spot left to the monster.
 * SpawnInternal takes an instance first, lets it correct the position, then sets it up and spawns
 * it. OnCreate lets the older field stand in for an empty `prefab`.
 */
#include "world/areas/MonsterSpawnArea.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void MonsterSpawnArea::Describe(TypeBuilder<MonsterSpawnArea>& builder) {
    builder.Base<GameSpawnArea>();
    builder.Field("monsterCharacterEntity", &MonsterSpawnArea::monsterCharacterEntity);
}

void MonsterSpawnArea::OnCreate() {
    GameSpawnArea::OnCreate();
    if (!prefab)
        prefab = std::exchange(monsterCharacterEntity, nullptr);
}

LayerMask MonsterSpawnArea::GroundLayerMask() const {
    return GameInstance::Singleton()->GetGameEntityGroundDetectionLayerMask();
}

void MonsterSpawnArea::RegisterWithGame(BaseMonsterCharacterEntity& original) const {
    GameInstance::AddCharacterEntities(&original);
}

BaseMonsterCharacterEntity* MonsterSpawnArea::SpawnInternal(BaseMonsterCharacterEntity& original, int32_t level) {
    Vector3 position;
    if (!GetRandomPosition(position))
        return nullptr;
    Engine::NetObjects& objects = BaseGameNetworkManager::Singleton()->Objects();
    const Quaternion rotation = GetRandomRotation();
    BaseMonsterCharacterEntity* monster = objects.Take(original, position, rotation);
    // Its own movement knows better where it can stand, on a navigation mesh for one.
    if (!monster->FindGroundedPosition(position, GROUND_DETECTION_DISTANCE, position)) {
        // The instance was taken but not yet spawned, so it has to be removed here, or it would be
        // left behind at a spot where it cannot stand.
        Destroy(&monster->Owner());
        return nullptr;
    }
    // Level, area and final position are all in place before InitStats and Spawn. The instance was
    // taken at the ungrounded spot, so both its object and its movement have to be brought to the
    // corrected one.
    monster->SetLevel(level);
    monster->SetSpawnArea(this, &original, level, position);
    monster->Owner().SetPosition(position);
    monster->Teleport(position, rotation);
    monster->InitStats();
    objects.Spawn(*monster);
    return monster;
}

} // namespace Orvane
