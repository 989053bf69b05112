#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// An item that the player aims and then places as a building.
class BuildingItem : public BaseUsableItem, public IBuildingItem {
public:
    BuildingEntity* buildingEntity = nullptr;

    static void Describe(TypeBuilder<BuildingItem>& type);

    ItemType GetItemType() const override { return ItemType::Building; }
    BuildingEntity* GetBuildingEntity() const override { return buildingEntity; }
    /// The request to build takes the unit.
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override {}
    bool HasCustomAimControls() const override { return true; }
    AimPosition UpdateAimControls(Vector2 aimAxes, int level) override;
    void FinishAimControls(bool isCancel) override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
