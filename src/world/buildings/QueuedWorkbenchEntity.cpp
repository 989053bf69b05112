/*
 * Ties a crafting station to the shared queue rules: it registers its formulas under its SourceId,
 * opens the queue screen when activated, and drives the queue from its update on the server.
 */
#include "world/buildings/QueuedWorkbenchEntity.h"

#include "core/presentation/IWorldScreens.h"
#include "gamedata/GameInstance.h"
#include "gamedata/upgrades/ItemCraftFormula.h"

namespace Orvane {

void QueuedWorkbenchEntity::Describe(TypeBuilder<QueuedWorkbenchEntity>& type) {
    type.Base<BuildingEntity>();
    type.Field("itemCraftFormulas", &QueuedWorkbenchEntity::itemCraftFormulas);
    type.Field("maxQueueSize", &QueuedWorkbenchEntity::maxQueueSize);
    type.Field("craftingDistance", &QueuedWorkbenchEntity::craftingDistance);
}

void QueuedWorkbenchEntity::PrepareRelatesData() {
    BuildingEntity::PrepareRelatesData();
    for (ItemCraftFormula* formula : itemCraftFormulas) {
        // An empty entry, or a formula that makes no item, is passed over and so is not registered
        // for this station.
        if (formula && formula->GetItemCraft().craftingItem)
            GameInstance::AddItemCraftFormulas(SourceId(), formula);
    }
}

void QueuedWorkbenchEntity::OnActivate() {
    // A program without screens leaves Current null, and activation then does nothing.
    if (IWorldScreens::Current)
        IWorldScreens::Current->ShowCraftingQueueItemsDialog(*this);
}

void QueuedWorkbenchEntity::EntityUpdate() {
    BuildingEntity::EntityUpdate();
    if (IsServer())
        UpdateQueue(*this);
}

} // namespace Orvane
