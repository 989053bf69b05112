#pragma once

#include "gamedata/equipment/BaseEquipmentItem.h"
#include "gamedata/equipment/IWeaponItem.h"

namespace Orvane {

/// A weapon. Its type says how it attacks; the item says how hard.
class WeaponItem : public BaseEquipmentItem, public WeaponSettings, public IWeaponItem {
public:
    static void Describe(TypeBuilder<WeaponItem>& type);

    ItemType GetItemType() const override { return ItemType::Weapon; }
    const WeaponSettings& Weapon() const override { return *this; }
    bool Validate() override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
