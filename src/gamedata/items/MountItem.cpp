/*
 * Describes the mount item's data, registers its vehicle and passes use on to ItemUse.
 */
#include "gamedata/items/MountItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemUse.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

void MountItem::Describe(TypeBuilder<MountItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("mountEntity", &MountItem::mountEntity);
}

// The entry is needed only for its level, which must be above 0; `itemIndex` goes unused because
// the item is kept.
void MountItem::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    ItemUse::CallMount(character, *characterItem, mountEntity);
}

void MountItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    GameInstance::AddVehicleEntities(mountEntity);
}

} // namespace Orvane
