#pragma once

#include "gamedata/characters/RandomCharacterStats.h"

namespace Orvane {

/// The bonuses that each piece of a kind of equipment rolls from its own seed.
struct ItemRandomBonus {
    /// How many entries may apply at most; 0 or less sets no limit.
    int32_t maxRandomStatsAmount = 0;
    RandomCharacterStats randomCharacterStats;
    RandomCharacterStats randomCharacterStatsRate;
    std::vector<AttributeRandomAmount> randomAttributeAmounts;
    std::vector<AttributeRandomAmount> randomAttributeAmountRates;
    std::vector<ResistanceRandomAmount> randomResistanceAmounts;
    std::vector<ArmorRandomAmount> randomArmorAmounts;
    std::vector<DamageRandomAmount> randomDamageAmounts;
    std::vector<SkillRandomLevel> randomSkillLevels;

    static void Describe(TypeBuilder<ItemRandomBonus>& type);
    void PrepareRelatesData() const;
};

} // namespace Orvane
