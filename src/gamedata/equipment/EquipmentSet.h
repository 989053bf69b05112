#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/equipment/EquipmentBonus.h"

namespace Orvane {

/// Pieces of equipment that give more when they are worn together.
class EquipmentSet : public BaseGameData {
public:
    /// The first is granted for two pieces, the next as well for three, and so on.
    std::vector<EquipmentBonus> effects;

    static void Describe(TypeBuilder<EquipmentSet>& type);

    const std::vector<EquipmentBonus>& Effects() const { return effects; }
    void PrepareRelatesData() override;
};

} // namespace Orvane
