#pragma once

#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"

namespace Orvane {

/// Ammunition, which may add damage of its own to the weapon that fires it.
class AmmoItem : public BaseItem, public IAmmoItem {
public:
    AmmoType* ammoType = nullptr;
    std::vector<DamageIncremental> increaseDamages;

    static void Describe(TypeBuilder<AmmoItem>& type);

    ItemType GetItemType() const override { return ItemType::Ammo; }
    AmmoType* GetAmmoType() const override { return ammoType; }
    const std::vector<DamageIncremental>& IncreaseDamages() const override { return increaseDamages; }
    void PrepareRelatesData() override;
};

} // namespace Orvane
