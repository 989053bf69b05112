/*
 * Extends the potion with an experience reward, which follows the ordinary drinking of it.
 */
#include "gamedata/items/ExpPotionItem.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/Reward.h"
#include "gamedata/items/ItemUse.h"

namespace Orvane {

void ExpPotionItem::Describe(TypeBuilder<ExpPotionItem>& type) {
    type.Base<PotionItem>();
    type.Field("exp", &ExpPotionItem::exp);
}

void ExpPotionItem::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    // The reward depends on DrinkPotion's result, so a drink that fails gives no experience.
    if (ItemUse::DrinkPotion(character, itemIndex, *characterItem))
        character.RewardExp(Reward{.exp = exp}, 1, RewardGivenType::None);
}

} // namespace Orvane
