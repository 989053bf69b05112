/*
 * Checks and carries out a recipe. CanCraft gives the reason for a refusal, and CraftItem swaps
 * the materials and the money for the product. Both work with the units from Amount(), so an
 * amount of 0 is checked, made and reported as 1.
 */
#include "gamedata/upgrades/ItemCraft.h"

#include "combat/rules/BaseGameplayRule.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/items/BaseItem.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

void ItemCraft::Describe(TypeBuilder<ItemCraft>& type) {
    type.Base<Price>();
    type.Field("craftingItem", &ItemCraft::craftingItem);
    type.Field("amount", &ItemCraft::amount);
}

bool ItemCraft::CanCraft(IPlayerCharacterData& character, UITextKeys& gameMessage) const {
    if (!craftingItem)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ITEM_DATA);
    // Applies only to a character that is a player entity; other character data skips it.
    if (const auto* crafter = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
        crafter && crafter->HoldingsRefusal() != UITextKeys::NONE)
        return Refuse(gameMessage, crafter->HoldingsRefusal());
    const bool hasMoney = GameInstance::Singleton()->gameplayRule->CurrenciesEnoughToCraftItem(character, *this);
    // Asked only when the money suffices, so that a lack of money is left for CanAfford to report.
    // The materials are not passed, so room that they would free does not count.
    if (hasMoney && IncreasingItemsWillOverwhelming(character, craftingItem->DataId(), Amount()))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_WILL_OVERWHELMING);
    return CanAfford(character, hasMoney, requireItems, gameMessage);
}

bool ItemCraft::CanCraft(IPlayerCharacterData& character) const {
    UITextKeys gameMessage;
    return CanCraft(character, gameMessage);
}

void ItemCraft::CraftItem(IPlayerCharacterData& character) const {
    if (!craftingItem)
        return;
    // Made before anything is taken, so that a product that comes out empty costs nothing.
    const CharacterItemPtr product = CharacterItem::Create(*craftingItem, 1, Amount());
    if (IsEmptySlot(product))
        return;

    // The materials go first, or a recipe that improves an item might use up its own product.
    TakeMaterials(character, requireItems);
    IncreaseItems(character, product);
    FillEmptySlots(character);
    GameInstance::Singleton()->gameplayRule->DecreaseCurrenciesWhenCraftItem(character, *this);

    const auto* player = dynamic_cast<BasePlayerCharacterEntity*>(&character);
    if (player && GameInstance::ServerGameMessageHandlers) {
        GameInstance::ServerGameMessageHandlers->NotifyRewardItem(player->ConnectionId(), RewardGivenType::Crafting,
                                                                  craftingItem->DataId(), Amount());
    }
}

void ItemCraft::PrepareRelatesData() const {
    GameInstance::AddItems(craftingItem);
    Price::PrepareRelatesData();
}

} // namespace Orvane
