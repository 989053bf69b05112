#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/upgrades/ItemCraft.h"

namespace Orvane {

/// A recipe that takes time in a crafting queue.
class ItemCraftFormula : public BaseGameData {
public:
    ItemCraft itemCraft;
    float craftDuration = 0;

    static void Describe(TypeBuilder<ItemCraftFormula>& type);

    const ItemCraft& GetItemCraft() const { return itemCraft; }
    float CraftDuration() const { return craftDuration; }
    /// The crafting sources that offer it; 0 is the player's own queue.
    const OrderedSet<int32_t>& SourceIds() const { return _sourceIds; }
    void AddSourceId(int32_t sourceId) { _sourceIds.insert(sourceId); }
    void PrepareRelatesData() override;

private:
    OrderedSet<int32_t> _sourceIds;
};

} // namespace Orvane
