#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

#include <memory>

namespace Orvane {

class IEquipmentItem;

/// The random bonus of a piece of equipment. It follows from the definition and the seed alone, the same on every
/// peer and after every restart, so it is neither stored nor sent. Changing the order of its draws changes every item.
struct ItemRandomBonusCache {
    CharacterStats characterStats;
    CharacterStats characterStatsRate;
    AttributeAmounts attributeAmounts;
    AttributeAmounts attributeAmountRates;
    ElementAmounts resistanceAmounts;
    ElementAmounts armorAmounts;
    DamageAmounts damageAmounts;
    SkillLevels skillLevels;
    int32_t dataId = 0;
    int32_t randomSeed = 0;

    ItemRandomBonusCache(const IEquipmentItem& item, int32_t randomSeed);
};

/// Keeps the bonuses that were asked for lately. One that was forgotten is simply drawn again.
namespace ItemRandomBonusCacheManager {

inline constexpr size_t CAPACITY = 4096;

std::shared_ptr<const ItemRandomBonusCache> GetCaches(const IEquipmentItem& item, int32_t randomSeed);
void Reset();

} // namespace ItemRandomBonusCacheManager
} // namespace Orvane
