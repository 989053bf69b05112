/*
 * Describes the conditions for wearing equipment and decides whether a character class meets the
 * class condition.
 */
#include "gamedata/equipment/EquipmentRequirement.h"

#include "gamedata/characters/PlayerCharacter.h"

namespace Orvane {

void EquipmentRequirement::Describe(TypeBuilder<EquipmentRequirement>& type) {
    type.Field("availableClass", &EquipmentRequirement::availableClass);
    type.Field("availableClasses", &EquipmentRequirement::availableClasses);
    type.Field("level", &EquipmentRequirement::level);
    type.Field("attributeAmounts", &EquipmentRequirement::attributeAmounts);
}

bool EquipmentRequirement::ClassIsAvailable(const PlayerCharacter* characterClass) const {
    if (!HasAvailableClasses())
        return true;
    // A null class passes above when no class is named, but fails here. The single class and the
    // list are alternatives, so a match in either is enough.
    return characterClass && (availableClass == characterClass || Contains(availableClasses, characterClass));
}

} // namespace Orvane
