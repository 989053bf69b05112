#pragma once

#include "gamedata/upgrades/ItemCraft.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

/// A station that crafts at once.
class WorkbenchEntity : public BuildingEntity {
public:
    /// Of two recipes for one item, the later counts.
    std::vector<ItemCraft> itemCrafts;

    static void Describe(TypeBuilder<WorkbenchEntity>& type);

    const std::vector<ItemCraft>& ItemCrafts() const { return itemCrafts; }
    /// On the server: crafts the item with that data id, or tells the player what is lacking.
    void CraftItem(BasePlayerCharacterEntity& playerCharacterEntity, int32_t dataId) const;

    void PrepareRelatesData() override;
    bool CanActivate() const override { return !IsDead(); }
    void OnActivate() override;
};

} // namespace Orvane
