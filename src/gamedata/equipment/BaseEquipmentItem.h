#pragma once

#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

/// The base of armour, shields and weapons.
class BaseEquipmentItem : public BaseItem, public EquipmentSettings, public virtual IEquipmentItem {
public:
    static void Describe(TypeBuilder<BaseEquipmentItem>& type);

    const EquipmentSettings& Equipment() const override { return *this; }
    bool Validate() override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
