/*
 * Carries a trigger volume along with the playing character and turns its contacts into lists
 * sorted by kind. A collider that enters goes through AddEntity and one that leaves through
 * RemoveEntity, and both rely on FindEntity to decide which lists are concerned. Colliders that
 * matched and colliders that did not are remembered separately, since one entity may have several
 * of them. Update moves the volume, drops entries that are gone and sorts what remains by
 * distance.
 */
#include "control/NearbyEntityDetector.h"

#include "core/physics/PhysicUtils.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/BuildingEntity.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {
namespace {

// Looks only on the given object, not on its parents. The component found may be a mere part of an
// entity, so the entity is asked for through it.
BaseGameEntity* EntityOn(const SceneObject& object) {
    const auto* part = object.GetComponent<IGameEntity>();
    return part ? part->Entity() : nullptr;
}

} // namespace

// Only the settings and the event are described; the lists are filled while the game runs.
void NearbyEntityDetector::Describe(TypeBuilder<NearbyEntityDetector>& type) {
    type.Field("detectingRadius", &NearbyEntityDetector::detectingRadius);
    type.Field("findPlayer", &NearbyEntityDetector::findPlayer);
    type.Field("findOnlyAlivePlayers", &NearbyEntityDetector::findOnlyAlivePlayers);
    type.Field("findPlayerToAttack", &NearbyEntityDetector::findPlayerToAttack);
    type.Field("findMonster", &NearbyEntityDetector::findMonster);
    type.Field("findOnlyAliveMonsters", &NearbyEntityDetector::findOnlyAliveMonsters);
    type.Field("findMonsterToAttack", &NearbyEntityDetector::findMonsterToAttack);
    type.Field("findNpc", &NearbyEntityDetector::findNpc);
    type.Field("findItemDrop", &NearbyEntityDetector::findItemDrop);
    type.Field("findBuilding", &NearbyEntityDetector::findBuilding);
    type.Field("findOnlyAliveBuildings", &NearbyEntityDetector::findOnlyAliveBuildings);
    type.Field("findOnlyActivatableBuildings", &NearbyEntityDetector::findOnlyActivatableBuildings);
    type.Field("findVehicle", &NearbyEntityDetector::findVehicle);
    type.Field("findWarpPortal", &NearbyEntityDetector::findWarpPortal);
    type.Field("findItemsContainer", &NearbyEntityDetector::findItemsContainer);
    type.Field("findActivatableEntity", &NearbyEntityDetector::findActivatableEntity);
    type.Field("findHoldActivatableEntity", &NearbyEntityDetector::findHoldActivatableEntity);
    type.Field("findPickupActivatableEntity", &NearbyEntityDetector::findPickupActivatableEntity);
    type.Field("onUpdateList", &NearbyEntityDetector::onUpdateList);
}

// The radius is set after the component has been added, which works because OnCreate does not read
// it; ApplyRadius does so later.
NearbyEntityDetector* NearbyEntityDetector::Create(std::string name, float radius) {
    auto* detector = World::Create(std::move(name))->AddComponent<NearbyEntityDetector>();
    detector->detectingRadius = radius;
    return detector;
}

// Both handlers are added before OnStart makes the volume, so its first contacts are already
// heard.
void NearbyEntityDetector::OnCreate() {
    Owner().SetLayer(Engine::Layers::IGNORE_RAYCAST);
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, &NearbyEntityDetector::OnTriggerEnter);
    contacts.onTriggerExit.Add(this, &NearbyEntityDetector::OnTriggerExit);
}

void NearbyEntityDetector::OnStart() {
    Engine::PhysicsBody* body = nullptr;
    // Without a game instance the volume is a 3D one.
    if (GameInstance::Singleton() && GameInstance::Singleton()->Is2D()) {
        body = AddComponent<Engine::RigidBody2D>();
        _volume = AddComponent<Engine::CircleCollider2D>();
    } else {
        body = AddComponent<Engine::RigidBody>();
        _volume = AddComponent<Engine::SphereCollider>();
    }
    // Kinematic and frozen, so that forces and collisions cannot move it and Update alone decides
    // where it is.
    body->isKinematic = true;
    body->constraints = Engine::Freeze::All;
    _volume->SetTrigger(true);
    // Or the first physics step would find what stands about the world's origin.
    Update();
}

// Runs on every update that has a playing character, so a changed detectingRadius takes effect at
// the next one. The volume is either a circle or a sphere, so one of the two casts yields null.
void NearbyEntityDetector::ApplyRadius() {
    if (auto* circle = Cast<Engine::CircleCollider2D>(_volume))
        circle->SetRadius(detectingRadius);
    if (auto* sphere = Cast<Engine::SphereCollider>(_volume))
        sphere->SetRadius(detectingRadius);
}

// Null entries must go before the sort, whose comparison dereferences both sides. The event is
// raised for removals only, not for a mere change of order, and once per list: a monster that
// becomes inactive leaves both characters and monsters and so raises it twice.
void NearbyEntityDetector::RemoveInactiveAndSortNearest(auto& list) {
    const size_t removed =
        std::erase_if(list, [](const auto& entry) { return !entry || !entry->EntityTransform()->IsActive(); });
    const auto distanceTo = [this](const auto& entry) {
        return Math::Distance(Owner().Position(), entry->EntityTransform()->Position());
    };
    PhysicUtils::SortInPlace(std::span(list),
                             [&](const auto& a, const auto& b) { return distanceTo(a) < distanceTo(b); });
    if (removed > 0)
        onUpdateList.Raise();
}

void NearbyEntityDetector::Update() {
    const BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity();
    // With no playing character the lists stay as they are, null entries included.
    if (!character)
        return;
    ApplyRadius();
    // Must come before the sort, which measures distances from this object.
    if (Owner().Position() != character->Owner().Position())
        Owner().SetPosition(character->Owner().Position());
    // The lists are treated in this order, so a listener called for one of them may still meet
    // null or inactive entries in those after it.
    [this](auto&... lists) {
        (RemoveInactiveAndSortNearest(lists), ...);
    }(characters, players, monsters, npcs, itemDrops, buildings, vehicles, warpPortals, itemsContainers,
      activatableEntities, holdActivatableEntities, pickupActivatableEntities);
}

// Entering passes true for findWithAdvanceOptions and leaving passes false. Otherwise a monster
// that died within reach would fail the alive filter on its way out and stay listed. The plain
// find flags count in both directions.
void NearbyEntityDetector::FindEntity(const SceneObject& other, bool findWithAdvanceOptions, auto visit) {
    const BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity();
    // Turns away null, which is what a failed cast gives, and the playing character's own object.
    const auto offer = [&](bool isWanted, auto& list, auto* entry) {
        if (isWanted && entry && !(character && entry->EntityTransform() == &character->Owner()))
            visit(list, entry);
    };
    // For example, a dead monster with onlyAlive set is refused when it enters but accepted when
    // it leaves. With onlyToAttack set and no playing character, nobody passes on entering.
    const auto passes = [&](const DamageableEntity* entity, bool onlyAlive, bool onlyToAttack) {
        return entity && (!findWithAdvanceOptions ||
                          (!(onlyAlive && entity->IsDead()) &&
                           (!onlyToAttack || (character && entity->CanReceiveDamageFrom(character->GetInfo())))));
    };

    BaseGameEntity* entity = EntityOn(other);
    auto* player = Cast<BasePlayerCharacterEntity>(entity);
    const bool isWantedPlayer = findPlayer && passes(player, findOnlyAlivePlayers, findPlayerToAttack);
    offer(isWantedPlayer, characters, player);
    offer(isWantedPlayer, players, player);

    auto* monster = Cast<BaseMonsterCharacterEntity>(entity);
    const bool isWantedMonster = findMonster && passes(monster, findOnlyAliveMonsters, findMonsterToAttack);
    offer(isWantedMonster, characters, monster);
    offer(isWantedMonster, monsters, monster);

    auto* building = Cast<BuildingEntity>(entity);
    // CanActivate is reached only after passes has ruled out a null building.
    offer(findBuilding && passes(building, findOnlyAliveBuildings, false) &&
              !(findWithAdvanceOptions && findOnlyActivatableBuildings && !building->CanActivate()),
          buildings, building);

    offer(findNpc, npcs, Cast<NpcEntity>(entity));
    offer(findItemDrop, itemDrops, Cast<ItemDropEntity>(entity));
    offer(findVehicle, vehicles, Cast<VehicleEntity>(entity));
    offer(findWarpPortal, warpPortals, Cast<WarpPortalEntity>(entity));
    offer(findItemsContainer, itemsContainers, Cast<ItemsContainerEntity>(entity));
    // The activatable kinds are looked up on the collider's own object, not through its entity, so
    // the same object can also stand in one of the lists above.
    offer(findActivatableEntity, activatableEntities, other.GetComponent<IActivatableEntity>());
    offer(findHoldActivatableEntity, holdActivatableEntities, other.GetComponent<IHoldActivatableEntity>());
    offer(findPickupActivatableEntity, pickupActivatableEntities, other.GetComponent<IPickupActivatableEntity>());
}

// Returns true for an entity that is already listed, too. If a monster's body and then its head
// come within reach, both calls return true but each list holds it once. New entries go to the
// back until the next update sorts them.
bool NearbyEntityDetector::AddEntity(const SceneObject& other) {
    bool isFound = false;
    FindEntity(other, true, [&]<class Kind>(std::vector<Ref<Kind>>& list, auto* entry) {
        isFound = true;
        if (!Contains(list, Ref<Kind>(entry)))
            list.emplace_back(entry);
    });
    return isFound;
}

bool NearbyEntityDetector::RemoveEntity(const SceneObject& other) {
    bool wasListed = false;
    FindEntity(other, false, [&]<class Kind>(std::vector<Ref<Kind>>& list, auto* entry) {
        // Gathers the result over several lists, as a player is erased from both characters and
        // players.
        wasListed |= std::erase(list, Ref<Kind>(entry)) > 0;
    });
    return wasListed;
}

void NearbyEntityDetector::OnTriggerEnter(Engine::Collider& other) {
    // A collider refused once, such as that of a monster already dead on entering, is skipped even
    // if it leaves and returns, until ClearExcludeColliders is called.
    if (_excludeColliders.contains(&other))
        return;
    if (AddEntity(other.Owner())) {
        _matchedColliders.emplace_back(&other);
        onUpdateList.Raise();
    } else {
        _excludeColliders.insert(&other);
    }
}

void NearbyEntityDetector::OnTriggerExit(Engine::Collider& other) {
    // A living collider stays excluded after it leaves; a destroyed one has no further use for its
    // place.
    if (other.IsDestroyed())
        _excludeColliders.unordered_erase(&other);
    // The collider is forgotten first, so that the loop below does not count it as still within
    // reach. If RemoveEntity finds nothing, Update has already dropped the entity and raised the
    // event.
    if (std::erase(_matchedColliders, Ref(&other)) == 0 || !RemoveEntity(other.Owner()))
        return;

    // An entity whose head has left while its body is still within reach has not left.
    for (const Engine::Collider* collider : _matchedColliders) {
        if (EntityOn(collider->Owner()) == EntityOn(other.Owner()))
            AddEntity(collider->Owner());
    }
    // Raised after the entity has been put back, so listeners do not see it missing in between.
    onUpdateList.Raise();
}

} // namespace Orvane
