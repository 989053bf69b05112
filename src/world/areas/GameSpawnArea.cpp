/*
 * Fills an area with entities and retries those that found no room. SpawnAll starts one Spawn for
 * each entity; after its delay, Spawn lets the subclass place it through SpawnInternal, on the
 * server only. A failure goes into the pending list, which LateUpdate feeds back through
 * SpawnByAmount. RegisterPrefabs must have run before any of this.
 */
#include "world/areas/GameSpawnArea.h"

#include "engine/physics/Queries.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "network/BaseGameNetworkManager.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {

template <class T>
void SpawnPrefabData<T>::Describe(TypeBuilder<SpawnPrefabData>& type) {
    type.Name(fmt::format("SpawnPrefabData of {}", Engine::Codec<T*>::Name()));
    type.Field("prefab", &SpawnPrefabData::prefab);
    type.Field("level", &SpawnPrefabData::level);
    type.Field("amount", &SpawnPrefabData::amount);
}

template <class T>
void GameSpawnArea<T>::Describe(TypeBuilder<GameSpawnArea>& builder) {
    builder.template Base<GameArea>();
    builder.Name(fmt::format("GameSpawnArea of {}", Engine::Codec<T*>::Name()));
    builder.Field("prefab", &GameSpawnArea::prefab);
    builder.Field("minLevel", &GameSpawnArea::minLevel);
    builder.Field("maxLevel", &GameSpawnArea::maxLevel);
    builder.Field("amount", &GameSpawnArea::amount);
    builder.Field("spawningPrefabs", &GameSpawnArea::spawningPrefabs);
    builder.Field("respawnPendingEntitiesDelay", &GameSpawnArea::respawnPendingEntitiesDelay);
}

template <class T>
void GameSpawnArea<T>::RegisterPrefabs() {
    const auto add = [this](T* original) {
        // An unset template is skipped, so an area may use only its rows, or only its single
        // prefab.
        if (!original)
            return;
        BaseGameNetworkManager::Singleton()->Objects().RegisterTemplate(*original);
        RegisterWithGame(*original);
    };
    add(prefab);
    for (const SpawnPrefabData<T>& row : spawningPrefabs)
        add(row.prefab);
}

template <class T>
void GameSpawnArea<T>::SpawnAll() {
    // The level is drawn anew for each entity. The upper bound of Range is exclusive, hence the 1:
    // levels 3 to 5 ask for Range(3, 6).
    for (int32_t made = 0; made < amount; ++made)
        Spawn(prefab, Random::Range(minLevel, maxLevel + 1), 0);
    for (const SpawnPrefabData<T>& row : spawningPrefabs)
        SpawnByAmount(row.prefab, row.level, row.amount);
}

template <class T>
void GameSpawnArea<T>::SpawnByAmount(T* original, int32_t level, int32_t count) {
    for (int32_t made = 0; made < count; ++made)
        Spawn(original, level, 0);
}

template <class T>
Task<> GameSpawnArea<T>::Spawn(T* original, int32_t level, float delay) {
    co_await UnscaledDelay(delay);
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // A failure is queued as a row of one with its level kept, so a retry does not draw again. A
    // null template is dropped, not queued.
    if (original && manager && manager->IsServer() && !SpawnInternal(*original, level))
        _pending.push_back({original, level, 1});
}

template <class T>
int32_t GameSpawnArea<T>::CountSpawningObjects() const {
    int32_t total = 0;
    for (const GameSpawnArea* area : World::FindAll<GameSpawnArea>()) {
        // Adds up configured amounts, not living entities: two areas with an amount of 3 and one
        // row of 2 each give 10.
        total += area->amount;
        for (const SpawnPrefabData<T>& row : area->spawningPrefabs)
            total += row.amount;
    }
    Log::Info("GameSpawnArea", "Spawning {} Amount: {}", Engine::Codec<T*>::Name(), total);
    return total;
}

template <class T>
void GameSpawnArea<T>::OnCreate() {
    Owner().SetLayer(Engine::Layers::IGNORE_RAYCAST);
}

template <class T>
void GameSpawnArea<T>::LateUpdate() {
    if (_pending.empty())
        return;
    // The timer runs only while something is pending and is shared by all rows. With a delay of 5,
    // a failure that joins 3 seconds in is retried after 2.
    _respawnPendingEntitiesTimer += Time::DeltaTime();
    if (_respawnPendingEntitiesTimer < respawnPendingEntitiesDelay)
        return;
    _respawnPendingEntitiesTimer = 0;
    // The list is emptied before the loop, because a failed retry appends to it again, and
    // appending to a vector during its own iteration would invalidate the loop.
    for (const SpawnPrefabData<T>& row : std::exchange(_pending, {}))
        SpawnByAmount(row.prefab, row.level, row.amount);
}

// The template bodies live in this file, so each kind needs a line here, matched by the extern
// declaration in the header.
template class GameSpawnArea<BaseMonsterCharacterEntity>;
template class GameSpawnArea<HarvestableEntity>;
template class GameSpawnArea<ItemDropEntity>;

} // namespace Orvane
