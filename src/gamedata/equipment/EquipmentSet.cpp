/*
 * Describes an equipment set and registers the game data behind each of its effects, after the
 * base class's own.
 */
#include "gamedata/equipment/EquipmentSet.h"

namespace Orvane {

void EquipmentSet::Describe(TypeBuilder<EquipmentSet>& type) {
    type.Base<BaseGameData>();
    type.Field("effects", &EquipmentSet::effects);
}

void EquipmentSet::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    for (const EquipmentBonus& effect : effects)
        effect.PrepareRelatesData();
}

} // namespace Orvane
