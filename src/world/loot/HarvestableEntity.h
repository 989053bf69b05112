#pragma once

#include "entities/DamageableEntity.h"
#include "gamedata/loot/Harvestable.h"
#include "world/areas/GameSpawnArea.h"

namespace Orvane {

/// Where a harvest goes. What does not fit in the bag falls to the ground either way.
enum class HarvestableCollectType { CollectToInventory, DropToGround };

/// A tree, a rock or a vein: each hit with the right tool yields items and experience, until it is used up. It comes
/// back through its spawn area or, if it belongs to the scene, where it stood.
class HarvestableEntity : public DamageableEntity {
public:
    int32_t maxHp = 100;
    Harvestable* harvestable = nullptr;
    HarvestableCollectType collectType = HarvestableCollectType::CollectToInventory;
    /// The room that a spawn area looks for.
    float colliderDetectionRadius = 2;
    float destroyDelay = 2;
    float destroyRespawnDelay = 5;
    Event<> onHarvestableDestroy;

    static void Describe(TypeBuilder<HarvestableEntity>& type);

    float ColliderDetectionRadius() const { return colliderDetectionRadius; }
    float DestroyDelay() const { return destroyDelay; }
    float DestroyRespawnDelay() const { return destroyRespawnDelay; }

    // On the server.
    const SpawnOrigin<HarvestableEntity>& Origin() const { return _origin; }
    virtual void InitStats();
    virtual void SetSpawnArea(GameSpawnArea<HarvestableEntity>* area, HarvestableEntity* prefab, int32_t level,
                              Vector3 position);
    virtual void DestroyAndRespawn();

    int32_t MaxHp() const override { return maxHp; }
    bool CanReceiveDamageFrom(const EntityInfo& instigator) const override { return true; }
    std::string EntityTitle() const override;
    void PrepareRelatesData() override;

protected:
    void EntityAwake() override;
    void OnSetup() override;
    DamageOutcome ApplyReceiveDamage(const DamageHit& hit) override;
    void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) override;
    virtual void AllOnHarvestableDestroy() { onHarvestableDestroy.Raise(); }

private:
    /// What a hit is worth here, whatever it would do to a monster.
    struct Harvest {
        float damage = 0;
        const Harvestable::Yields* yields = nullptr;
    };

    Harvest HarvestOf(const DamageHit& hit) const;
    void Yield(const Harvest& harvest, BaseCharacterEntity* harvester);

    Engine::AllCall<&HarvestableEntity::AllOnHarvestableDestroy> _allOnHarvestableDestroy{this};
    SpawnOrigin<HarvestableEntity> _origin;
    bool _isDestroyed = false;
};

} // namespace Orvane
