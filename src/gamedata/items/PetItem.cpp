/*
 * Describes the pet item's data, registers its creature and passes use on to ItemUse.
 */
#include "gamedata/items/PetItem.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemUse.h"

namespace Orvane {

void PetItem::Describe(TypeBuilder<PetItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("petEntity", &PetItem::petEntity);
}

// The pet is created from the entry's data id, not from petEntity, so the entry itself has to be
// passed along.
void PetItem::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    ItemUse::SummonPet(character, itemIndex, *characterItem);
}

void PetItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    GameInstance::AddCharacterEntities(petEntity);
}

} // namespace Orvane
