/*
 * Makes a player's character the source of its own crafting queue. It keeps the list and the
 * counter, and its EntityUpdate has the shared queue functions advance them.
 */
#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "world/crafting/ICraftingQueueSource.h"

namespace Orvane {

/// A player's own crafting queue, which works anywhere and which nobody else sees.
class PlayerCharacterCraftingComponent : public BaseNetworkedGameEntityComponent<BasePlayerCharacterEntity>,
                                         public ICraftingQueueSource {
public:
    int32_t maxQueueSize = 5;

    static void Describe(TypeBuilder<PlayerCharacterCraftingComponent>& type);

    SyncListCraftingQueueItem& QueueItems() override { return _queueItems; }
    int32_t MaxQueueSize() const override { return maxQueueSize; }
    // Zero switches the distance test off in IsInCraftDistance.
    float CraftingDistance() const override { return 0; }
    bool CanCraft() const override;
    float TimeCounter() const override { return _timeCounter; }
    void SetTimeCounter(float seconds) override { _timeCounter = seconds; }
    // Formulas that have 0 among their SourceIds are the ones that can be ordered here.
    int32_t SourceId() const override { return 0; }
    uint32_t ObjectId() const override { return NetBehaviour::ObjectId(); }
    SceneObject& Transform() const override { return Owner(); }

    void EntityUpdate() override;

private:
    // The list is synced to the owning client alone.
    SyncListCraftingQueueItem _queueItems{this, {.ownerOnly = true}};
    float _timeCounter = 0;
};

} // namespace Orvane
