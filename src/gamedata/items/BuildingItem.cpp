/*
 * Registers a building item's field, passes its aiming on to ItemUse and, on preparation, hands
 * its building entity to GameInstance.
 */
#include "gamedata/items/BuildingItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemUse.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

void BuildingItem::Describe(TypeBuilder<BuildingItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("buildingEntity", &BuildingItem::buildingEntity);
}

// The level is ignored: the aim depends only on the axes and the entity.
AimPosition BuildingItem::UpdateAimControls(Vector2 aimAxes, int level) {
    return ItemUse::UpdateBuildAim(aimAxes, buildingEntity);
}

void BuildingItem::FinishAimControls(bool isCancel) {
    ItemUse::FinishBuildAim(isCancel);
}

void BuildingItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    GameInstance::AddBuildingEntities(buildingEntity);
}

} // namespace Orvane
