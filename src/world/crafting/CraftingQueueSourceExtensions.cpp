/*
 * Runs the orders of any crafting queue source. An order is appended after a check, can be changed
 * by its own crafter, and is worked on only when it stands first. Ordering reserves nothing, so
 * UpdateQueue asks again whether the crafter can still pay and drops the order if not.
 */
#include "core/localization/UITextKeys.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/upgrades/ItemCraftFormula.h"
#include "network/BaseGameNetworkManager.h"
#include "world/Interaction.h"
#include "world/crafting/ICraftingQueueSource.h"

namespace Orvane {
namespace {

constexpr float QUEUE_STEP_SECONDS = 1;

void AdvanceFirstOrder(SyncListCraftingQueueItem& queue, const ItemCraftFormula& formula,
                       BasePlayerCharacterEntity& crafter, float seconds) {
    // Works on a copy and writes it back with Set, which is how the change enters the synced list.
    CraftingQueueItem order = queue[0];
    order.craftRemainsDuration -= seconds;
    if (order.craftRemainsDuration > 0) {
        queue.Set(0, order);
        return;
    }
    if (order.amount > 1) {
        --order.amount;
        // Each further craft starts at the full duration. With 2.5 seconds and steps of 1.03, the
        // third step ends the craft at -0.59, and that surplus is not carried over.
        order.craftRemainsDuration = formula.CraftDuration();
        queue.Set(0, order);
    } else {
        queue.RemoveAt(0);
    }
    formula.GetItemCraft().CraftItem(crafter);
}

} // namespace

inline namespace CraftingQueueSourceExtensions {

bool IsInCraftDistance(const ICraftingQueueSource& source, Vector3 crafterPosition) {
    return source.CraftingDistance() <= 0 ||
           Math::Distance(source.Transform().Position(), crafterPosition) <= source.CraftingDistance();
}

bool AppendCraftingQueueItem(ICraftingQueueSource& source, IPlayerCharacterData& crafter, uint32_t crafterId,
                             int32_t dataId, int32_t amount, UITextKeys& errorMessage) {
    errorMessage = UITextKeys::NONE;
    const ItemCraftFormula* formula = ValueOr(GameInstance::ItemCraftFormulas, dataId);
    // The formula must list this source, so an id known elsewhere in the game cannot be ordered
    // here.
    if (!source.CanCraft() || !formula || !formula->SourceIds().contains(source.SourceId()))
        return false;
    if (!formula->GetItemCraft().CanCraft(crafter, errorMessage) ||
        source.QueueItems().Count() >= source.MaxQueueSize())
        return false;
    source.QueueItems().Add(
        {.crafterId = crafterId, .dataId = dataId, .amount = amount, .craftRemainsDuration = formula->CraftDuration()});
    return true;
}

void ChangeCraftingQueueItem(ICraftingQueueSource& source, uint32_t crafterId, int index, int32_t amount) {
    SyncListCraftingQueueItem& queue = source.QueueItems();
    // HasIndex must come first, since the last test reads the entry. Comparing crafters also stops
    // an index that has shifted onto another player's order.
    if (!queue.HasIndex(index) || !source.CanCraft() || queue[index].crafterId != crafterId)
        return;
    // Only the amount changes, so time already spent on the current craft is kept.
    CraftingQueueItem order = queue[index];
    order.amount = amount;
    if (amount < 1)
        queue.RemoveAt(index);
    else
        queue.Set(index, order);
}

void CancelCraftingQueueItem(ICraftingQueueSource& source, uint32_t crafterId, int index) {
    ChangeCraftingQueueItem(source, crafterId, index, 0);
}

void UpdateQueue(ICraftingQueueSource& source) {
    SyncListCraftingQueueItem& queue = source.QueueItems();
    // A source that can no longer craft loses all orders at once, and the counter restarts below.
    if (!queue.IsEmpty() && !source.CanCraft())
        queue.Clear();
    if (queue.IsEmpty()) {
        source.SetTimeCounter(0);
        return;
    }

    const ItemCraftFormula* formula = ValueOr(GameInstance::ItemCraftFormulas, queue[0].dataId);
    auto* crafter = BaseGameNetworkManager::Singleton()->Objects().Find<BasePlayerCharacterEntity>(queue[0].crafterId);
    // An order whose crafter is gone or too far away is dropped, not paused, so it cannot block
    // those behind it.
    if (!formula || !crafter || !IsInCraftDistance(source, crafter->Owner().Position())) {
        queue.RemoveAt(0);
        return;
    }
    // The order waits while the crafter's items wait for the store.
    if (crafter->HoldingsRefusal() != UITextKeys::NONE)
        return;
    if (UITextKeys refusal{}; !formula->GetItemCraft().CanCraft(*crafter, refusal)) {
        source.SetTimeCounter(0);
        queue.RemoveAt(0);
        Interaction::SendGameMessage(*crafter, refusal);
        return;
    }

    const float gathered = source.TimeCounter() + Time::UnscaledDeltaTime();
    // The whole gathered time is handed on, so nothing is lost to the reset: 0.98 plus a frame of
    // 0.05 takes 1.03 seconds off the order.
    source.SetTimeCounter(gathered < QUEUE_STEP_SECONDS ? gathered : 0);
    if (gathered >= QUEUE_STEP_SECONDS)
        AdvanceFirstOrder(queue, *formula, *crafter, gathered);
}

} // namespace CraftingQueueSourceExtensions
} // namespace Orvane
