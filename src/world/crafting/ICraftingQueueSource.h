#pragma once

#include "engine/net/objects/SyncList.h"
#include "engine/net/wire/WireRecord.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// One order in a crafting queue.
struct CraftingQueueItem : Engine::WireRecord<CraftingQueueItem> {
    /// The object id of the player's character.
    uint32_t crafterId = 0;
    /// That of an ItemCraftFormula.
    int32_t dataId = 0;
    /// How many crafts remain, the current one included.
    int32_t amount = 0;
    float craftRemainsDuration = 0;

    void Transfer(auto& wire) {
        wire.Packed(crafterId);
        wire.Packed(dataId);
        wire.Packed(amount);
        wire.Float(craftRemainsDuration);
    }
};

using SyncListCraftingQueueItem = Engine::SyncList<CraftingQueueItem>;

/// Something that crafts over time, one order after another: a player's character or a queued workbench.
class ICraftingQueueSource {
public:
    virtual ~ICraftingQueueSource() = default;

    virtual SyncListCraftingQueueItem& QueueItems() = 0;
    virtual int32_t MaxQueueSize() const = 0;
    /// 0 or less sets no limit.
    virtual float CraftingDistance() const = 0;
    virtual bool CanCraft() const = 0;
    /// The seconds gathered toward the queue's next step.
    virtual float TimeCounter() const = 0;
    virtual void SetTimeCounter(float seconds) = 0;
    /// What the formulas that it offers have among their SourceIds.
    virtual int32_t SourceId() const = 0;
    virtual uint32_t ObjectId() const = 0;
    virtual SceneObject& Transform() const = 0;
};

/// The rules of a queue. Only the server changes one.
inline namespace CraftingQueueSourceExtensions {

bool IsInCraftDistance(const ICraftingQueueSource& source, Vector3 crafterPosition);
/// Only a recipe that the crafter cannot pay for has a message; every other refusal leaves it NONE.
bool AppendCraftingQueueItem(ICraftingQueueSource& source, IPlayerCharacterData& crafter, uint32_t crafterId,
                             int32_t dataId, int32_t amount, UITextKeys& errorMessage);
/// A player changes only their own orders. An amount below 1 removes it.
void ChangeCraftingQueueItem(ICraftingQueueSource& source, uint32_t crafterId, int index, int32_t amount);
void CancelCraftingQueueItem(ICraftingQueueSource& source, uint32_t crafterId, int index);
/// To be called every frame. The first order advances in steps of about a second, so that little is sent.
void UpdateQueue(ICraftingQueueSource& source);

} // namespace CraftingQueueSourceExtensions
} // namespace Orvane
