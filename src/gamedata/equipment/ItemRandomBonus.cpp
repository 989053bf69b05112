/*
 * Describes the bonuses that equipment can roll at random and registers the game data they refer
 * to.
 */
#include "gamedata/equipment/ItemRandomBonus.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

void ItemRandomBonus::Describe(TypeBuilder<ItemRandomBonus>& type) {
    type.Field("maxRandomStatsAmount", &ItemRandomBonus::maxRandomStatsAmount);
    type.Field("randomCharacterStats", &ItemRandomBonus::randomCharacterStats);
    type.Field("randomCharacterStatsRate", &ItemRandomBonus::randomCharacterStatsRate);
    type.Field("randomAttributeAmounts", &ItemRandomBonus::randomAttributeAmounts);
    type.Field("randomAttributeAmountRates", &ItemRandomBonus::randomAttributeAmountRates);
    type.Field("randomResistanceAmounts", &ItemRandomBonus::randomResistanceAmounts);
    type.Field("randomArmorAmounts", &ItemRandomBonus::randomArmorAmounts);
    type.Field("randomDamageAmounts", &ItemRandomBonus::randomDamageAmounts);
    type.Field("randomSkillLevels", &ItemRandomBonus::randomSkillLevels);
}

// Every entry that could be rolled is registered, whatever the limit on how many may apply,
// because the pick differs from piece to piece. Attributes that appear only as rates need their
// own call, since the two lists are independent. EquipmentSettings calls this while registering
// its own data.
void ItemRandomBonus::PrepareRelatesData() const {
    GameInstance::AddAttributes(randomAttributeAmounts);
    GameInstance::AddAttributes(randomAttributeAmountRates);
    GameInstance::AddDamageElements(randomResistanceAmounts);
    GameInstance::AddDamageElements(randomArmorAmounts);
    GameInstance::AddDamageElements(randomDamageAmounts);
    GameInstance::AddSkills(randomSkillLevels);
}

} // namespace Orvane
