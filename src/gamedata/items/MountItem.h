#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// An item that seats its user on a mount, and is never used up.
class MountItem : public BaseUsableItem, public IMountItem {
public:
    VehicleEntity* mountEntity = nullptr;

    static void Describe(TypeBuilder<MountItem>& type);

    ItemType GetItemType() const override { return ItemType::Mount; }
    VehicleEntity* MountEntity() const override { return mountEntity; }
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
