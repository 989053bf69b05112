/*
 * Gives the item classes that inherit these settings a shared way to describe, convert and
 * register their equipment data. The describing template is compiled here for each class that uses
 * it. Conversion moves the short list of skill levels into the growing list, and registration
 * reads only the growing list, so the levels have to be converted first to be registered.
 */
#include "gamedata/equipment/EquipmentSettings.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/BaseEquipmentItem.h"
#include "gamedata/equipment/EquipmentSet.h"
#include "gamedata/items/Item.h"

namespace Orvane {

template <class T>
void EquipmentSettings::DescribeEquipment(TypeBuilder<T>& type) {
    type.Field("equipmentModels", &EquipmentSettings::equipmentModels);
    type.Field("requirement", &EquipmentSettings::requirement);
    type.Field("equipmentSet", &EquipmentSettings::equipmentSet);
    type.Field("maxDurability", &EquipmentSettings::maxDurability);
    type.Field("destroyIfBroken", &EquipmentSettings::destroyIfBroken);
    type.Field("maxSocket", &EquipmentSettings::maxSocket);
    type.Field("increaseStats", &EquipmentSettings::increaseStats);
    type.Field("increaseStatsRate", &EquipmentSettings::increaseStatsRate);
    type.Field("increaseAttributes", &EquipmentSettings::increaseAttributes);
    type.Field("increaseAttributesRate", &EquipmentSettings::increaseAttributesRate);
    type.Field("increaseResistances", &EquipmentSettings::increaseResistances);
    type.Field("increaseArmors", &EquipmentSettings::increaseArmors);
    type.Field("increaseDamages", &EquipmentSettings::increaseDamages);
    type.Field("increaseSkillLevels", &EquipmentSettings::increaseSkillLevels);
    type.Field("increaseSkills", &EquipmentSettings::increaseSkills);
    type.Field("randomBonus", &EquipmentSettings::randomBonus);
    DescribeStatusEffects(type);
}

// The template's body is visible only in this file, so each class that calls it needs an
// instantiation here; without one the program does not link.
template void EquipmentSettings::DescribeEquipment(TypeBuilder<BaseEquipmentItem>&);
template void EquipmentSettings::DescribeEquipment(TypeBuilder<Item>&);

// The amounts are built from the requirement's list by the filler given to Lazy, and are kept in a
// private member of this object.
const AttributeAmounts& EquipmentSettings::CacheRequireAttributeAmounts() const {
    return _cacheRequireAttributeAmounts.Get(
        [&](AttributeAmounts& amounts) { GameDataHelpers::CombineAttributes(requirement.attributeAmounts, amounts); });
}

bool EquipmentSettings::MigrateSkillLevels() {
    if (increaseSkillLevels.empty())
        return false;
    // The short form wins: whatever the growing list held is dropped, even if every short entry
    // turns out to have no skill.
    increaseSkills.clear();
    // The exchange empties the short list while its old entries are being read, so a second call
    // finds nothing and returns false. An entry of a skill at level 3 becomes an incremental entry
    // with a base amount of 3.
    for (const auto& [skill, level] : std::exchange(increaseSkillLevels, {})) {
        if (skill)
            increaseSkills.push_back({skill, {.baseAmount = level}});
    }
    return true;
}

void EquipmentSettings::RegisterEquipmentData() const {
    GameInstance::AddAttributes(increaseAttributes);
    GameInstance::AddAttributes(increaseAttributesRate);
    GameInstance::AddDamageElements(increaseResistances);
    GameInstance::AddDamageElements(increaseArmors);
    GameInstance::AddDamageElements(increaseDamages);
    GameInstance::AddSkills(increaseSkills);
    RegisterStatusEffects();
    GameInstance::AddEquipmentSets(equipmentSet);
    GameInstance::AddPoolingWeaponLaunchEffects(equipmentModels);
    randomBonus.PrepareRelatesData();
    GameInstance::MigrateEquipmentEntities(equipmentModels);
}

} // namespace Orvane
