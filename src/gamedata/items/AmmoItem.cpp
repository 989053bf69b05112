/*
 * Registers ammunition's fields for loading and, when related data is prepared, hands its ammo
 * type to GameInstance after the base item's data.
 */
#include "gamedata/items/AmmoItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/AmmoType.h"

namespace Orvane {

void AmmoItem::Describe(TypeBuilder<AmmoItem>& type) {
    type.Base<BaseItem>();
    type.Field("ammoType", &AmmoItem::ammoType);
    type.Field("increaseDamages", &AmmoItem::increaseDamages);
}

void AmmoItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    GameInstance::AddAmmoTypes(ammoType);
}

} // namespace Orvane
