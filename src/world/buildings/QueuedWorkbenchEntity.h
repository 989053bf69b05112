/*
 * Lets a building serve as the source of a crafting queue. It holds the synced list and the time
 * counter, while the queue functions do the work through the overridden accessors.
 */
#pragma once

#include "world/buildings/BuildingEntity.h"
#include "world/crafting/ICraftingQueueSource.h"

namespace Orvane {

/// A station with one crafting queue for everybody near it. The queue is not saved.
class QueuedWorkbenchEntity : public BuildingEntity, public ICraftingQueueSource {
public:
    std::vector<ItemCraftFormula*> itemCraftFormulas;
    // Counts orders, not crafts: one order for 20 items takes one place of the 5.
    int32_t maxQueueSize = 5;
    // Measured from the station to the crafter. At 5, somebody 5 away still counts as near.
    float craftingDistance = 5;

    static void Describe(TypeBuilder<QueuedWorkbenchEntity>& type);

    const std::vector<ItemCraftFormula*>& ItemCraftFormulas() const { return itemCraftFormulas; }

    SyncListCraftingQueueItem& QueueItems() override { return _queueItems; }
    int32_t MaxQueueSize() const override { return maxQueueSize; }
    float CraftingDistance() const override { return craftingDistance; }
    // Once the station is dead, the next queue update on the server clears all orders.
    bool CanCraft() const override { return !IsDead(); }
    float TimeCounter() const override { return _timeCounter; }
    void SetTimeCounter(float seconds) override { _timeCounter = seconds; }
    int32_t SourceId() const override { return EntityId(); }
    // The qualifier is needed, as a plain ObjectId() would call this override again without end.
    uint32_t ObjectId() const override { return BuildingEntity::ObjectId(); }
    SceneObject& Transform() const override { return Owner(); }

    void PrepareRelatesData() override;
    bool CanActivate() const override { return !IsDead(); }
    void OnActivate() override;

protected:
    void EntityUpdate() override;

private:
    SyncListCraftingQueueItem _queueItems{this};
    float _timeCounter = 0;
};

} // namespace Orvane
