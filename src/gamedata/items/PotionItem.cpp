/*
 * Describes the potion's data, prepares its buff and passes use on to ItemUse.
 */
#include "gamedata/items/PotionItem.h"

#include "gamedata/items/ItemUse.h"

namespace Orvane {

void PotionItem::Describe(TypeBuilder<PotionItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("buff", &PotionItem::buff);
    type.Field("autoUseSettingKey", &PotionItem::autoUseSettingKey);
}

// DrinkPotion's result is dropped, so a caller of UseItem is not told whether the potion was
// drunk.
void PotionItem::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    ItemUse::DrinkPotion(character, itemIndex, *characterItem);
}

void PotionItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    buff.PrepareRelatesData();
}

} // namespace Orvane
