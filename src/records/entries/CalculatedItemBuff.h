/*
 * Holds the stats, attributes, resistances, armors, damages and skills that a piece of equipment
 * grants. Build sets them together with the item, level and seed they came from, and the getters
 * only read them. A change in any of those three calls for another Build.
 */
#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

class IEquipmentItem;

/// What a piece of equipment grants at one level and random seed, worked out once.
class CalculatedItemBuff {
public:
    CalculatedItemBuff() = default;
    CalculatedItemBuff(const IEquipmentItem* item, int level, int32_t randomSeed) { Build(item, level, randomSeed); }

    /// Replaces every value in place. No item gives an empty snapshot.
    void Build(const IEquipmentItem* item, int level, int32_t randomSeed);

    // Null before the first Build, and after a Build without an item.
    const IEquipmentItem* GetItem() const { return _item; }
    int GetLevel() const { return _level; }
    int32_t GetRandomSeed() const { return _randomSeed; }
    // The references returned from here on show new values after the next Build.
    const CharacterStats& GetIncreaseStats() const { return _increaseStats; }
    const CharacterStats& GetIncreaseStatsRate() const { return _increaseStatsRate; }
    const AttributeAmounts& GetIncreaseAttributes() const { return _increaseAttributes; }
    const AttributeAmounts& GetIncreaseAttributesRate() const { return _increaseAttributesRate; }
    const ElementAmounts& GetIncreaseResistances() const { return _increaseResistances; }
    const ElementAmounts& GetIncreaseArmors() const { return _increaseArmors; }
    const DamageAmounts& GetIncreaseDamages() const { return _increaseDamages; }
    const SkillLevels& GetIncreaseSkills() const { return _increaseSkills; }

private:
    // Not owned, so the item must stay alive for as long as GetItem's result is used.
    const IEquipmentItem* _item = nullptr;
    int _level = 0;
    int32_t _randomSeed = 0;
    CharacterStats _increaseStats;
    CharacterStats _increaseStatsRate;
    AttributeAmounts _increaseAttributes;
    AttributeAmounts _increaseAttributesRate;
    ElementAmounts _increaseResistances;
    ElementAmounts _increaseArmors;
    DamageAmounts _increaseDamages;
    SkillLevels _increaseSkills;
};

} // namespace Orvane
