#pragma once

#include "gamedata/Lazy.h"
#include "gamedata/equipment/EquipmentModel.h"
#include "gamedata/equipment/EquipmentRequirement.h"
#include "gamedata/equipment/ItemRandomBonus.h"
#include "gamedata/items/ItemRoles.h"

namespace Orvane {

/// The settings of anything that is worn or wielded, which BaseEquipmentItem and Item both inherit.
struct EquipmentSettings : CombatStatusEffects {
    std::vector<EquipmentModel> equipmentModels;
    EquipmentRequirement requirement;
    EquipmentSet* equipmentSet = nullptr;
    /// With 0 it never wears.
    float maxDurability = 0;
    bool destroyIfBroken = false;
    uint8_t maxSocket = 0;
    CharacterStatsIncremental increaseStats;
    CharacterStatsIncremental increaseStatsRate;
    std::vector<AttributeIncremental> increaseAttributes;
    std::vector<AttributeIncremental> increaseAttributesRate;
    std::vector<ResistanceIncremental> increaseResistances;
    std::vector<ArmorIncremental> increaseArmors;
    std::vector<DamageIncremental> increaseDamages;
    /// The short form of `increaseSkills`, for levels that do not grow. It replaces that list.
    std::vector<SkillLevel> increaseSkillLevels;
    std::vector<SkillIncremental> increaseSkills;
    ItemRandomBonus randomBonus;

    const AttributeAmounts& CacheRequireAttributeAmounts() const;

protected:
    template <class T>
    static void DescribeEquipment(TypeBuilder<T>& type);
    /// Whether there was anything to move.
    bool MigrateSkillLevels();
    void RegisterEquipmentData() const;

private:
    Lazy<AttributeAmounts> _cacheRequireAttributeAmounts;
};

} // namespace Orvane
