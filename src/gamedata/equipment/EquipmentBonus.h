#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

/// A bonus that does not grow: that of a set, or of a socket enhancer.
struct EquipmentBonus {
    CharacterStats stats;
    CharacterStats statsRate;
    std::vector<AttributeAmount> attributes;
    std::vector<AttributeAmount> attributesRate;
    std::vector<ResistanceAmount> resistances;
    std::vector<ArmorAmount> armors;
    std::vector<DamageAmount> damages;
    std::vector<SkillLevel> skills;

    static void Describe(TypeBuilder<EquipmentBonus>& type);
    void PrepareRelatesData() const;
};

} // namespace Orvane
