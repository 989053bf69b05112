#pragma once

#include "gamedata/equipment/BaseDefendEquipmentItem.h"

namespace Orvane {

/// A piece that is worn where its armour type says: a helmet, boots, a ring.
class ArmorItem : public BaseDefendEquipmentItem, public IArmorItem {
public:
    ArmorType* armorType = nullptr;

    static void Describe(TypeBuilder<ArmorItem>& type);

    ItemType GetItemType() const override { return ItemType::Armor; }
    ArmorType* GetArmorType() const override { return armorType; }
    void PrepareRelatesData() override;
};

} // namespace Orvane
