/*
 * Describes the fields of a fixed bonus and passes the game data that its lists refer to on to
 * GameInstance.
 */
#include "gamedata/equipment/EquipmentBonus.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

void EquipmentBonus::Describe(TypeBuilder<EquipmentBonus>& type) {
    type.Field("stats", &EquipmentBonus::stats);
    type.Field("statsRate", &EquipmentBonus::statsRate);
    type.Field("attributes", &EquipmentBonus::attributes);
    type.Field("attributesRate", &EquipmentBonus::attributesRate);
    type.Field("resistances", &EquipmentBonus::resistances);
    type.Field("armors", &EquipmentBonus::armors);
    type.Field("damages", &EquipmentBonus::damages);
    type.Field("skills", &EquipmentBonus::skills);
}

// Resistances, armors and damages share one call because all three are amounts per damage element.
// The plain stats and statsRate are not passed on.
void EquipmentBonus::PrepareRelatesData() const {
    GameInstance::AddAttributes(attributes);
    GameInstance::AddAttributes(attributesRate);
    GameInstance::AddDamageElements(resistances);
    GameInstance::AddDamageElements(armors);
    GameInstance::AddDamageElements(damages);
    GameInstance::AddSkills(skills);
}

} // namespace Orvane
