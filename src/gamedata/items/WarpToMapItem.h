#pragma once

#include "gamedata/items/BaseUsableItem.h"
#include "gamedata/maps/WarpPortalType.h"

namespace Orvane {

/// An item that is used up to send a player to a place.
class WarpToMapItem : public BaseUsableItem {
public:
    WarpPortalType warpPortalType = WarpPortalType::Default;
    /// Null stays on the current map.
    BaseMapInfo* warpToMapInfo = nullptr;
    Vector3 warpToPosition;
    bool warpOverrideRotation = false;
    Vector3 warpToRotation;

    static void Describe(TypeBuilder<WarpToMapItem>& type);

    ItemType GetItemType() const override { return ItemType::Potion; }
    std::string TypeTitle() const override;
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
};

} // namespace Orvane
