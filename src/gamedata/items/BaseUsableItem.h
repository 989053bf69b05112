#pragma once

#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"

namespace Orvane {

/// The base of the kinds of item that are used from the bag.
class BaseUsableItem : public BaseItem, public virtual IUsableItem {
public:
    float useItemCooldown = 0;

    static void Describe(TypeBuilder<BaseUsableItem>& type);

    float UseItemCooldown() const override { return useItemCooldown; }
};

} // namespace Orvane
