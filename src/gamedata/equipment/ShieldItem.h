/*
 * Joins the shared base for defensive equipment with the shield interface, adding the sheath
 * models that the interface asks for and the item type.
 */
#pragma once

#include "gamedata/equipment/BaseDefendEquipmentItem.h"

namespace Orvane {

/// A shield, for the left hand.
class ShieldItem : public BaseDefendEquipmentItem, public IShieldItem {
public:
    std::vector<EquipmentModel> sheathModels;

    static void Describe(TypeBuilder<ShieldItem>& type);

    ItemType GetItemType() const override { return ItemType::Shield; }
    const std::vector<EquipmentModel>& SheathModels() const override { return sheathModels; }
};

} // namespace Orvane
