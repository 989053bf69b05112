#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

class EquipmentSet;

/// For each set of which something is worn, the number of worn pieces less one: how many of its effects apply.
using EquipmentSetCounts = Engine::OrderedMap<EquipmentSet*, int32_t>;

/// A character's numbers, summed over some or all of their sources.
struct CharacterTotals {
    CharacterStats stats;
    AttributeAmounts attributes;
    ElementAmounts resistances;
    ElementAmounts armors;
    DamageAmounts damages;
    SkillLevels skills;
    EquipmentSetCounts equipmentSets;

    /// Keeps the memory of the maps.
    void Clear();
};

} // namespace Orvane
