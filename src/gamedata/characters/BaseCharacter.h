#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/BaseGameData.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

/// What a playable class and a monster share: stats, attributes and defences that grow with the level.
class BaseCharacter : public BaseGameData {
public:
    CharacterStatsIncremental stats;
    std::vector<AttributeIncremental> attributes;
    std::vector<ResistanceIncremental> resistances;
    std::vector<ArmorIncremental> armors;

    static void Describe(TypeBuilder<BaseCharacter>& type);

    virtual const CharacterStatsIncremental& Stats() const { return stats; }
    virtual const std::vector<AttributeIncremental>& Attributes() const { return attributes; }
    virtual const std::vector<ResistanceIncremental>& Resistances() const { return resistances; }
    virtual const std::vector<ArmorIncremental>& Armors() const { return armors; }
    /// The skills that every such character has, or may learn if the level is 0.
    virtual const SkillLevels& CacheSkillLevels() const = 0;

    CharacterStats GetCharacterStats(int level) const;
    AttributeAmounts GetCharacterAttributes(int level) const;
    ElementAmounts GetCharacterResistances(int level) const;
    ElementAmounts GetCharacterArmors(int level) const;

    void PrepareRelatesData() override;
};

} // namespace Orvane
