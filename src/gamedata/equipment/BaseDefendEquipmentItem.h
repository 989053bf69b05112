#pragma once

#include "gamedata/equipment/BaseEquipmentItem.h"

namespace Orvane {

/// The base of armour and shields.
class BaseDefendEquipmentItem : public BaseEquipmentItem, public virtual IDefendEquipmentItem {
public:
    ArmorIncremental armorAmount;

    static void Describe(TypeBuilder<BaseDefendEquipmentItem>& type);

    const ArmorIncremental& GetArmorAmount() const override { return armorAmount; }
};

} // namespace Orvane
