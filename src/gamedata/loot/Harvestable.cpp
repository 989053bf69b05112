/*
 * Indexes the authored harvest entries by weapon type and by skill, and builds a weighted table of
 * yields for each. Both kinds pass through the same two helpers, which rely on Definition() and on
 * equally named fields. The yield caches are built from the effectiveness caches, not from the raw
 * lists, so what the first step drops is absent from the second.
 */
#include "gamedata/loot/Harvestable.h"

#include "gamedata/GameInstance.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

namespace {

// A later usable entry for the same harvester replaces the earlier one whole, items included: with
// 0.5 and then 0.8 for one weapon type, only the 0.8 entry counts. A later entry of 0 is skipped
// and leaves the earlier one in place.
void IndexByHarvester(const auto& entries, auto& index) {
    for (const auto& entry : entries) {
        if (entry.Definition() && entry.damageEffectiveness > 0)
            index[entry.Definition()] = entry;
    }
}

void IndexYields(const auto& effectivenesses, auto& index) {
    const auto yieldsSomething = [](const ItemDropForHarvestable& drop) {
        return drop.item && drop.amountPerDamage > 0;
    };
    // Indexing creates the key even if no drop qualifies, so a harvester that is effective but
    // yields nothing has an empty table.
    for (const auto& [harvester, entry] : effectivenesses)
        FillWeightTable(entry.items, yieldsSomething, index[harvester]);
}

} // namespace

void HarvestEffectiveness::Describe(TypeBuilder<HarvestEffectiveness>& type) {
    type.Field("weaponType", &HarvestEffectiveness::weaponType);
    type.Field("damageEffectiveness", &HarvestEffectiveness::damageEffectiveness);
    type.Field("items", &HarvestEffectiveness::items);
}

void SkillHarvestEffectiveness::Describe(TypeBuilder<SkillHarvestEffectiveness>& type) {
    type.Field("skill", &SkillHarvestEffectiveness::skill);
    type.Field("damageEffectiveness", &SkillHarvestEffectiveness::damageEffectiveness);
    type.Field("items", &SkillHarvestEffectiveness::items);
}

void Harvestable::Describe(TypeBuilder<Harvestable>& type) {
    type.Base<BaseGameData>();
    type.Field("harvestEffectivenesses", &Harvestable::harvestEffectivenesses);
    type.Field("skillHarvestEffectivenesses", &Harvestable::skillHarvestEffectivenesses);
    type.Field("expPerDamage", &Harvestable::expPerDamage);
}

const OrderedMap<WeaponType*, HarvestEffectiveness>& Harvestable::CacheHarvestEffectivenesses() const {
    return _cacheHarvestEffectivenesses.Get([&](auto& index) { IndexByHarvester(harvestEffectivenesses, index); });
}

const OrderedMap<WeaponType*, Harvestable::Yields>& Harvestable::CacheHarvestItems() const {
    return _cacheHarvestItems.Get([&](auto& index) { IndexYields(CacheHarvestEffectivenesses(), index); });
}

const OrderedMap<BaseSkill*, SkillHarvestEffectiveness>& Harvestable::CacheSkillHarvestEffectivenesses() const {
    return _cacheSkillHarvestEffectivenesses.Get(
        [&](auto& index) { IndexByHarvester(skillHarvestEffectivenesses, index); });
}

const OrderedMap<BaseSkill*, Harvestable::Yields>& Harvestable::CacheSkillHarvestItems() const {
    return _cacheSkillHarvestItems.Get([&](auto& index) { IndexYields(CacheSkillHarvestEffectivenesses(), index); });
}

void Harvestable::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    // This walks the authored list instead of the cache, so items of weapon entries without
    // effectiveness are passed on as well.
    for (const HarvestEffectiveness& entry : harvestEffectivenesses)
        GameInstance::AddItems(entry.items);
    GameInstance::AddSkills(skillHarvestEffectivenesses);
}

} // namespace Orvane
