#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/Lazy.h"
#include "gamedata/loot/ItemDrop.h"

namespace Orvane {

/// How well a kind of weapon harvests, and what it gets.
struct HarvestEffectiveness {
    WeaponType* weaponType = nullptr;
    float damageEffectiveness = 0;
    std::vector<ItemDropForHarvestable> items;

    static void Describe(TypeBuilder<HarvestEffectiveness>& type);
    WeaponType* Definition() const { return weaponType; }
};

/// How well a skill harvests, and what it gets.
struct SkillHarvestEffectiveness {
    BaseSkill* skill = nullptr;
    float damageEffectiveness = 0;
    std::vector<ItemDropForHarvestable> items;

    static void Describe(TypeBuilder<SkillHarvestEffectiveness>& type);
    BaseSkill* Definition() const { return skill; }
};

/// A resource such as a tree or a rock: what can harvest it, and what it yields for each point of damage.
class Harvestable : public BaseGameData {
public:
    using Yields = WeightTable<ItemDropForHarvestable>;

    std::vector<HarvestEffectiveness> harvestEffectivenesses;
    std::vector<SkillHarvestEffectiveness> skillHarvestEffectivenesses;
    int32_t expPerDamage = 0;

    static void Describe(TypeBuilder<Harvestable>& type);

    // A weapon type or skill that has no effect is in none of these.
    const OrderedMap<WeaponType*, HarvestEffectiveness>& CacheHarvestEffectivenesses() const;
    const OrderedMap<WeaponType*, Yields>& CacheHarvestItems() const;
    const OrderedMap<BaseSkill*, SkillHarvestEffectiveness>& CacheSkillHarvestEffectivenesses() const;
    const OrderedMap<BaseSkill*, Yields>& CacheSkillHarvestItems() const;

    void PrepareRelatesData() override;

private:
    Lazy<OrderedMap<WeaponType*, HarvestEffectiveness>> _cacheHarvestEffectivenesses;
    Lazy<OrderedMap<WeaponType*, Yields>> _cacheHarvestItems;
    Lazy<OrderedMap<BaseSkill*, SkillHarvestEffectiveness>> _cacheSkillHarvestEffectivenesses;
    Lazy<OrderedMap<BaseSkill*, Yields>> _cacheSkillHarvestItems;
};

} // namespace Orvane
