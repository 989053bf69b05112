/*
 * Maps the item to its data id and back through GameInstance::Items, with 0 standing for no item.
 */
#include "gamedata/loot/RewardedItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

int32_t RewardedItem::ItemDataId() const {
    return item ? item->DataId() : 0;
}

void RewardedItem::SetItemByDataId(int32_t dataId) {
    item = ValueOr(GameInstance::Items, dataId);
}

} // namespace Orvane
