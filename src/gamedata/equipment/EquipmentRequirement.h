#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// Who may wear a piece of equipment.
struct EquipmentRequirement {
    PlayerCharacter* availableClass = nullptr;
    std::vector<PlayerCharacter*> availableClasses;
    int32_t level = 0;
    std::vector<AttributeAmount> attributeAmounts;

    static void Describe(TypeBuilder<EquipmentRequirement>& type);

    bool HasAvailableClasses() const { return availableClass || !availableClasses.empty(); }
    /// Every class is, when none is named.
    bool ClassIsAvailable(const PlayerCharacter* characterClass) const;
};

} // namespace Orvane
