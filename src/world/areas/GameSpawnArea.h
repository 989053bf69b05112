#pragma once

#include "gamedata/Forward.h"
#include "world/areas/GameArea.h"

namespace Orvane {

/// So many of a template, at one level.
template <class T>
struct SpawnPrefabData {
    T* prefab = nullptr;
    int32_t level = 0;
    int32_t amount = 0;

    static void Describe(TypeBuilder<SpawnPrefabData>& type);
};

/// Keeps a number of entities of one kind alive in its area, on the server. Each asks for its own replacement when it
/// goes, and one that finds no room is tried again later.
template <class T>
class GameSpawnArea : public GameArea {
public:
    T* prefab = nullptr;
    /// Both are included.
    int32_t minLevel = 1;
    int32_t maxLevel = 1;
    int32_t amount = 1;
    std::vector<SpawnPrefabData<T>> spawningPrefabs;
    float respawnPendingEntitiesDelay = 5;

    static void Describe(TypeBuilder<GameSpawnArea>& builder);

    /// On every peer, before anything is spawned.
    virtual void RegisterPrefabs();
    virtual void SpawnAll();
    virtual void SpawnByAmount(T* original, int32_t level, int32_t count);
    /// After a delay in real time.
    virtual Task<> Spawn(T* original, int32_t level, float delay);
    /// Logs and returns how many all areas of this kind keep together.
    virtual int32_t CountSpawningObjects() const;

protected:
    /// Registers a template, and what it refers to, with the game.
    virtual void RegisterWithGame(T& original) const = 0;
    /// Null when there is no room for it.
    virtual T* SpawnInternal(T& original, int32_t level) = 0;

    void OnCreate() override;
    void LateUpdate() override;

private:
    std::vector<SpawnPrefabData<T>> _pending;
    float _respawnPendingEntitiesTimer = 0;
};

extern template class GameSpawnArea<BaseMonsterCharacterEntity>;
extern template class GameSpawnArea<HarvestableEntity>;
extern template class GameSpawnArea<ItemDropEntity>;

/// Which area made an entity, and from what, so that it can ask for another like itself.
template <class T>
struct SpawnOrigin {
    Ref<GameSpawnArea<T>> area;
    T* prefab = nullptr;
    int32_t level = 0;
    Vector3 position;
};

} // namespace Orvane
