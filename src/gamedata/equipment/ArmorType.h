#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A place on the body where armour is worn.
class ArmorType : public BaseGameData {
public:
    /// How many pieces can be worn there at once.
    uint8_t equippableSlots = 1;
    std::string equipPosition;

    static void Describe(TypeBuilder<ArmorType>& type);

    uint8_t EquippableSlots() const { return equippableSlots; }
    /// The setting, or else the id, in upper case.
    std::string EquipPosition() const { return Text::ToUpper(equipPosition.empty() ? Id() : equipPosition); }
    /// Turns a new type into the one for armour that names none.
    ArmorType* GenerateDefaultArmorType();
};

} // namespace Orvane
