/*
 * Prepares the network prefabs and object pools, and fills the server's world once a scene has
 * loaded. A coroutine waits until the delay and the add-ons agree, registers the scene's entities,
 * then spawns portals, NPCs, monsters, harvestables and item drops in phases spread over frames,
 * reporting progress from 0 to 1. Players may be instantiated only after its last step. Stopping
 * the routine also resets its readiness flags, so each scene starts afresh. Buildings are created
 * separately, from save data.
 */
#include "network/BaseGameNetworkManager.h"

#include "combat/effects/GameEffect.h"
#include "combat/effects/ProjectileEffect.h"
#include "core/pooling/PoolSystem.h"
#include "engine/scene/Application.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "world/areas/HarvestableSpawnArea.h"
#include "world/areas/ItemDropSpawnArea.h"
#include "world/areas/MonsterSpawnArea.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {
namespace {

constexpr std::string_view SPAWN_LOG_TAG = "BaseGameNetworkManager";

using SpawnEntries = std::vector<std::function<void()>>;

// The record's own prefab wins over the game-wide default, and with neither the record is skipped.
// Fields are filled between Take and Spawn, so the portal already has its destination when it is
// spawned.
void SpawnFromRecord(Engine::NetObjects& objects, const WarpPortal& portal) {
    const WarpPortalEntity* prefab =
        portal.entityPrefab ? portal.entityPrefab : GameInstance::Singleton()->warpPortalEntityPrefab;
    if (!prefab) {
        return;
    }
    WarpPortalEntity* entity = objects.Take(*prefab, portal.position, Math::Euler(portal.rotation));
    entity->warpPortalType = portal.warpPortalType;
    entity->warpToMapInfo = portal.warpToMapInfo;
    entity->warpToPosition = portal.warpToPosition;
    entity->warpOverrideRotation = portal.warpOverrideRotation;
    entity->warpToRotation = portal.warpToRotation;
    entity->warpPointsByCondition = portal.warpPointsByCondition;
    objects.Spawn(*entity);
}

// Unlike portals, NPCs have no default prefab to fall back on, so a record without one spawns
// nothing.
void SpawnFromRecord(Engine::NetObjects& objects, const Npc& npc) {
    if (!npc.entityPrefab) {
        return;
    }
    NpcEntity* entity = objects.Take(*npc.entityPrefab, npc.position, Math::Euler(npc.rotation));
    entity->SetTitle(npc.title);
    entity->startDialog = npc.startDialog;
    entity->graph = npc.graph;
    objects.Spawn(*entity);
}

/// One entry for each record that the current map has in the registry.
SpawnEntries RecordEntries(Engine::NetObjects& objects, const auto& recordsByMap) {
    SpawnEntries entries;
    if (const BaseMapInfo* map = BaseGameNetworkManager::CurrentMapInfo()) {
        for (const auto& record : ValueOr(recordsByMap, map->Id())) {
            // The record is copied into the closure because the entry runs in a later frame. The
            // objects are held by reference and must outlive the whole phase.
            entries.push_back([&objects, record] { SpawnFromRecord(objects, record); });
        }
    }
    return entries;
}

template <class Area>
SpawnEntries AreaEntries() {
    SpawnEntries entries;
    for (Area* area : World::FindAll<Area>()) {
        // One entry covers a whole area, so everything the area spawns comes in a single frame.
        // The reference is tested when the entry runs, because the area may have been destroyed in
        // the frames since the list was built.
        entries.push_back([area = Ref(area)] {
            if (area) {
                area->SpawnAll();
            }
        });
    }
    return entries;
}

template <class Area>
void RegisterAreaPrefabs() {
    for (Area* area : World::FindAll<Area>()) {
        area->RegisterPrefabs();
    }
}

bool IsOnlyForShow(const IPoolDescriptor* prefab) {
    return dynamic_cast<const GameEffect*>(prefab) || dynamic_cast<const ProjectileEffect*>(prefab);
}

} // namespace

void BaseGameNetworkManager::InitPrefabs() {
    const GameInstance& game = CurrentGameInstance();
    offlineScene = game.HomeSceneName();

    // Seeding the set with the present list keeps templates that were already there, and a prefab
    // found in several registries still ends up listed once. Repeated starts therefore don't grow
    // the list.
    OrderedSet<Engine::NetIdentity*> templates(spawnableTemplates.begin(), spawnableTemplates.end());
    const auto add = [&](const Component* prefab) {
        // Prefabs that the game leaves unset are skipped. One without a NetIdentity gets it added
        // here, on the prefab itself.
        if (prefab) {
            templates.insert(prefab->Owner().GetOrAddComponent<Engine::NetIdentity>());
        }
    };
    const auto addAll = [&](const auto& registry) {
        for (const auto& [id, prefab] : registry) {
            add(prefab);
        }
    };
    add(game.itemDropEntityPrefab);
    add(game.warpPortalEntityPrefab);
    add(game.playerCorpsePrefab);
    add(game.monsterCorpsePrefab);
    addAll(GameInstance::CharacterEntities);
    addAll(GameInstance::VehicleEntities);
    addAll(GameInstance::WarpPortalEntities);
    addAll(GameInstance::NpcEntities);
    addAll(GameInstance::BuildingEntities);
    addAll(GameInstance::OtherNetworkObjectPrefabs);
    spawnableTemplates.assign(templates.begin(), templates.end());
    // Add-ons are told after the list is assigned. Called earlier, their additions to
    // spawnableTemplates would be overwritten.
    NotifyAddOns("InitPrefabs", &BaseGameNetworkManagerComponent::InitPrefabs);
}

// Areas and scene entities register first and pools are built last, because the pool loop covers
// what PoolingObjectPrefabs holds by then.
void BaseGameNetworkManager::RegisterEntities() {
    RegisterAreaPrefabs<MonsterSpawnArea>();
    RegisterAreaPrefabs<HarvestableSpawnArea>();
    RegisterAreaPrefabs<ItemDropSpawnArea>();

    // On a client the scene's own entities are inactive until the server spawns them.
    GameInstance::AddCharacterEntities(World::FindAll<BaseMonsterCharacterEntity>(Inactive::Include));
    GameInstance::AddHarvestableEntities(World::FindAll<HarvestableEntity>(Inactive::Include));
    GameInstance::AddItemDropEntities(World::FindAll<ItemDropEntity>(Inactive::Include));

    PoolSystem::Clear();
    // Building one pool may register the templates of others.
    for (size_t index = 0; index < GameInstance::PoolingObjectPrefabs.size(); ++index) {
        IPoolDescriptor* prefab = *GameInstance::PoolingObjectPrefabs.nth(index);
        // A server without a client builds no pools for game effects and projectile effects. A
        // host counts as a client and builds them all.
        if (IsClient() || !IsOnlyForShow(prefab)) {
            PoolSystem::InitPool(prefab);
        }
    }
}

void BaseGameNetworkManager::ServerSceneChange(const std::string& sceneName) {
    if (IsServer()) {
        // Spawning has to end before the scene changes, or the routine would go on with entries
        // made for the scene being left.
        StopSpawning();
        NetGameManager::ServerSceneChange(sceneName);
    }
}

void BaseGameNetworkManager::OnServerOnlineSceneLoaded() {
    NotifyAddOns("OnServerOnlineSceneLoaded", &BaseGameNetworkManagerComponent::OnServerOnlineSceneLoaded);
    // A routine from an earlier load is stopped first, so two never spawn side by side. The load
    // time is set before the new routine starts, because its readiness check measures the delay
    // from it.
    StopSpawning();
    _serverSceneLoadedTime = Time::UnscaledNow();
    _spawnRoutine = SpawnEntities();
}

void BaseGameNetworkManager::OnClientOnlineSceneLoaded() {
    NotifyAddOns("OnClientOnlineSceneLoaded", &BaseGameNetworkManagerComponent::OnClientOnlineSceneLoaded);
    // A host registers within SpawnEntities instead; doing it here as well would clear and rebuild
    // the pools a second time.
    if (!IsServer()) {
        RegisterEntities();
    }
}

void BaseGameNetworkManager::StopSpawning() {
    _spawnRoutine.Stop();
    _readyToInstantiateObjectsStates.clear();
    _isReadyToInstantiateObjects = false;
    _isReadyToInstantiatePlayers = false;
}

// Once true, the answer is kept until StopSpawning resets it, and add-ons are no longer asked.
// Until then each call refreshes the delay's state and lets add-ons write theirs. If the delay has
// passed but one add-on still reports false, the result is false and the routine asks again next
// frame.
bool BaseGameNetworkManager::IsReadyToInstantiateObjects() {
    if (_isReadyToInstantiateObjects) {
        return true;
    }
    ReadinessStates& states = _readyToInstantiateObjectsStates;
    states.insert_or_assign(std::string(INSTANTIATES_OBJECTS_DELAY_STATE_KEY),
                            Time::UnscaledNow() - _serverSceneLoadedTime >= INSTANTIATES_OBJECTS_DELAY);
    NotifyAddOns("UpdateReadyToInstantiateObjectsStates",
                 &BaseGameNetworkManagerComponent::UpdateReadyToInstantiateObjectsStates, states);
    _isReadyToInstantiateObjects = std::ranges::all_of(states, [](const auto& state) { return state.second; });
    return _isReadyToInstantiateObjects;
}

// The phases' ranges must meet end to end, as in 0 to 0.25 and then 0.25 to 0.5, or the reported
// progress would jump. Entry lists are built as their phase begins, so they reflect the scene
// after RegisterEntities.
Task<> BaseGameNetworkManager::SpawnEntities() {
    while (!IsReadyToInstantiateObjects()) {
        co_await NextFrame();
    }
    const std::string sceneName = Engine::Scenes::Current();
    onSpawnEntitiesStart.Raise(sceneName, true, 0);
    co_await PreSpawnEntities();
    RegisterEntities();
    co_await NextFrame();

    co_await SpawnPhase("warp portals", 0, 0.25f, RecordEntries(Objects(), GameInstance::MapWarpPortals));
    co_await SpawnPhase("NPCs", 0.25f, 0.5f, RecordEntries(Objects(), GameInstance::MapNpcs));
    co_await SpawnPhase("monsters", 0.5f, 0.75f, AreaEntries<MonsterSpawnArea>());
    co_await SpawnPhase("harvestables", 0.75f, 0.875f, AreaEntries<HarvestableSpawnArea>());
    co_await SpawnPhase("item drop entities", 0.875f, 1, AreaEntries<ItemDropSpawnArea>());
    SpawnServerCharacter();
    co_await NextFrame();

    onSpawnEntitiesFinish.Raise(sceneName, true, 1);
    co_await PostSpawnEntities();
    // Set last, after the finish event and PostSpawnEntities, so no player is let in while the
    // world is still being filled.
    _isReadyToInstantiatePlayers = true;
}

Task<> BaseGameNetworkManager::PreSpawnEntities() {
    co_await NextFrame();
}

Task<> BaseGameNetworkManager::PostSpawnEntities() {
    co_await NextFrame();
}

// Runs one entry per frame and maps the phase's progress onto its part of the total. Four monster
// areas in the range 0.5 to 0.75 report 0.5, 0.5625, 0.625 and 0.6875, and the line after the loop
// reports 0.75. An empty list skips the loop, and with it the division by its size, and still
// reports the end of the range.
Task<> BaseGameNetworkManager::SpawnPhase(const char* subject, float from, float to, SpawnEntries entries) {
    Log::Info(SPAWN_LOG_TAG, "Spawning {}", subject);
    for (size_t index = 0; index < entries.size(); ++index) {
        entries[index]();
        co_await NextFrame();
        const float share = static_cast<float>(index) / static_cast<float>(entries.size());
        onSpawnEntitiesProgress.Raise(Engine::Scenes::Current(), true, from + share * (to - from));
    }
    co_await NextFrame();
    onSpawnEntitiesProgress.Raise(Engine::Scenes::Current(), true, to);
}

void BaseGameNetworkManager::SpawnServerCharacter() {
    const AssetRef<SceneObject>& prefab = CurrentGameInstance().serverCharacterPrefab;
    // Meant for a server that renders but has no player of its own: a host, a headless server or a
    // missing map gets no such character.
    if (!IsClient() && prefab && _currentMapInfo && Engine::Application::HasGraphics()) {
        Log::Info(SPAWN_LOG_TAG, "Spawning server character");
        Instantiate(*prefab.Get(), _currentMapInfo->StartPosition(), {});
    }
}

// Gives null for an entity id without a prefab and when not running as server, so callers must
// check the result. The saved state is applied before Spawn, the id is set before AddBuilding uses
// it as key, and the construct call comes last, when the building is both spawned and registered.
BuildingEntity* BaseGameNetworkManager::CreateBuildingEntity(const BuildingSaveData& saveData, bool initialize) {
    const BuildingEntity* prefab = ValueOr(GameInstance::BuildingEntities, saveData.EntityId());
    if (!prefab || !IsServer()) {
        return nullptr;
    }
    BuildingEntity* building = Objects().Take(*prefab, saveData.Position(), Math::Euler(saveData.Rotation()));
    building->SetId(saveData.Id());
    building->SetParentId(saveData.ParentId());
    building->SetCurrentHp(saveData.CurrentHp());
    building->SetRemainsLifeTime(saveData.RemainsLifeTime());
    building->SetIsLocked(saveData.IsLocked());
    building->SetLockPassword(saveData.LockPassword());
    building->SetCreatorId(saveData.CreatorId());
    building->SetCreatorName(saveData.CreatorName());
    building->SetExtraData(saveData.ExtraData());
    Objects().Spawn(*building);
    ServerBuildingHandlers()->AddBuilding(building->Id(), building);
    building->CallAllOnBuildingConstruct();
    return building;
}

void BaseGameNetworkManager::DestroyBuildingEntity(const std::string& id) {
    ServerBuildingHandlers()->RemoveBuilding(id);
}

} // namespace Orvane
