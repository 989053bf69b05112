/*
 * Offers recipes that are crafted in one go, without a queue. The screen opens on the client,
 * while CraftItem looks a recipe up by the data id of its product and either crafts or reports the
 * refusal.
 */
#include "world/buildings/WorkbenchEntity.h"

#include "core/presentation/IWorldScreens.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/items/BaseItem.h"
#include "world/Interaction.h"

namespace Orvane {

void WorkbenchEntity::Describe(TypeBuilder<WorkbenchEntity>& type) {
    type.Base<BuildingEntity>();
    type.Field("itemCrafts", &WorkbenchEntity::itemCrafts);
}

void WorkbenchEntity::CraftItem(BasePlayerCharacterEntity& playerCharacterEntity, int32_t dataId) const {
    // Searches from the back, so that the later of two recipes wins: with products 7, 9, 7, a
    // request for 7 takes the third. Recipes without a product are skipped before their id is
    // read.
    const auto recipe = std::find_if(itemCrafts.rbegin(), itemCrafts.rend(), [dataId](const ItemCraft& candidate) {
        return candidate.craftingItem && candidate.craftingItem->DataId() == dataId;
    });
    // An id that this station does not offer is ignored without a message.
    if (recipe == itemCrafts.rend())
        return;
    if (UITextKeys refusal{}; recipe->CanCraft(playerCharacterEntity, refusal))
        recipe->CraftItem(playerCharacterEntity);
    else
        Interaction::SendGameMessage(playerCharacterEntity, refusal);
}

void WorkbenchEntity::PrepareRelatesData() {
    BuildingEntity::PrepareRelatesData();
    for (const ItemCraft& recipe : itemCrafts)
        recipe.PrepareRelatesData();
}

void WorkbenchEntity::OnActivate() {
    if (IWorldScreens::Current)
        IWorldScreens::Current->ShowWorkbenchDialog(*this);
}

} // namespace Orvane
