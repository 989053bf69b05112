#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// An item that is used up to send a player to where they would respawn.
class WarpToRespawnPointItem : public BaseUsableItem {
public:
    ItemType GetItemType() const override { return ItemType::Potion; }
    std::string TypeTitle() const override;
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
};

} // namespace Orvane
