#pragma once

#include "gamedata/equipment/EquipmentBonus.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"

namespace Orvane {

/// A gem or a rune, which adds its bonus to the equipment in whose socket it sits.
class SocketEnhancerItem : public BaseItem, public CombatStatusEffects, public ISocketEnhancerItem {
public:
    EquipmentBonus socketEnhanceEffect;

    static void Describe(TypeBuilder<SocketEnhancerItem>& type);

    ItemType GetItemType() const override { return ItemType::SocketEnhancer; }
    const EquipmentBonus& SocketEnhanceEffect() const override { return socketEnhanceEffect; }
    const CombatStatusEffects& StatusEffects() const override { return *this; }
    void PrepareRelatesData() override;
};

} // namespace Orvane
