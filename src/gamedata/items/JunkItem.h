#pragma once

#include "gamedata/items/BaseItem.h"

namespace Orvane {

/// An item that does nothing itself: a material, a trophy, something to sell.
class JunkItem : public BaseItem {
public:
    ItemType GetItemType() const override { return ItemType::Junk; }
};

} // namespace Orvane
