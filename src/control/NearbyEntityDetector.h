#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane {

class BaseCharacterEntity;
class BaseGameEntity;
class BaseMonsterCharacterEntity;
class BasePlayerCharacterEntity;
class BuildingEntity;
class IActivatableEntity;
class IHoldActivatableEntity;
class IPickupActivatableEntity;
class ItemDropEntity;
class ItemsContainerEntity;
class NpcEntity;
class VehicleEntity;
class WarpPortalEntity;

/// Lists what is near the playing character, by kind and nearest first. It needs an object of its own, which it moves.
///
/// The filters apply when something comes within reach, so a monster that dies there stays listed. The playing
/// character itself never is. An entry may turn null between two updates.
class NearbyEntityDetector : public Component {
public:
    /// It may be changed at any time.
    float detectingRadius = 0;
    bool findPlayer = false;
    bool findOnlyAlivePlayers = false;
    /// Only those whom the playing character may hurt.
    bool findPlayerToAttack = false;
    bool findMonster = false;
    bool findOnlyAliveMonsters = false;
    bool findMonsterToAttack = false;
    bool findNpc = false;
    bool findItemDrop = false;
    bool findBuilding = false;
    bool findOnlyAliveBuildings = false;
    bool findOnlyActivatableBuildings = false;
    bool findVehicle = false;
    bool findWarpPortal = false;
    bool findItemsContainer = false;
    bool findActivatableEntity = false;
    bool findHoldActivatableEntity = false;
    bool findPickupActivatableEntity = false;
    /// A list has gained or lost an entry.
    Event<> onUpdateList;

    static void Describe(TypeBuilder<NearbyEntityDetector>& type);
    /// One on a new object of this name.
    static NearbyEntityDetector* Create(std::string name, float radius);

    /// Players and monsters together.
    std::vector<Ref<BaseCharacterEntity>> characters;
    std::vector<Ref<BasePlayerCharacterEntity>> players;
    std::vector<Ref<BaseMonsterCharacterEntity>> monsters;
    std::vector<Ref<NpcEntity>> npcs;
    std::vector<Ref<ItemDropEntity>> itemDrops;
    std::vector<Ref<BuildingEntity>> buildings;
    std::vector<Ref<VehicleEntity>> vehicles;
    std::vector<Ref<WarpPortalEntity>> warpPortals;
    std::vector<Ref<ItemsContainerEntity>> itemsContainers;
    std::vector<Ref<IActivatableEntity>> activatableEntities;
    std::vector<Ref<IHoldActivatableEntity>> holdActivatableEntities;
    std::vector<Ref<IPickupActivatableEntity>> pickupActivatableEntities;

    /// A collider that matched nothing is not examined again until this is called.
    void ClearExcludeColliders() { _excludeColliders.clear(); }
    /// Whether the object is of any kind that is looked for.
    bool AddEntity(const SceneObject& other);
    /// Whether it was listed.
    bool RemoveEntity(const SceneObject& other);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    /// Calls `visit(list, entry)` for every list that the object belongs in.
    void FindEntity(const SceneObject& other, bool findWithAdvanceOptions, auto visit);
    void OnTriggerEnter(Engine::Collider& other);
    void OnTriggerExit(Engine::Collider& other);
    void RemoveInactiveAndSortNearest(auto& list);
    void ApplyRadius();

    Ref<Engine::Collider> _volume;
    /// The colliders within reach that matched.
    std::vector<Ref<Engine::Collider>> _matchedColliders;
    OrderedSet<Ref<Engine::Collider>> _excludeColliders;
};

} // namespace Orvane
