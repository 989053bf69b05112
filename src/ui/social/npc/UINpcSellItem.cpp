/*
 * Shows one shop offer with its item, price and currency prices, and sends the purchase to the
 * server. Setup pairs the offer with its index in the shop, UpdateData draws the offer, and
 * OnClickBuy sends that index with an amount. The amount is 1 for an item that does not stack;
 * otherwise it comes from an input dialog.
 */
#include "ui/social/npc/UINpcSellItem.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/items/BaseItem.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane {

namespace {

// Without an entity for the playing character no request is sent.
void Buy(int index, int32_t amount) {
    if (BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity())
        character->NpcAction()->CallServerBuyNpcItem(index, amount);
}

} // namespace

void UINpcSellItem::Describe(TypeBuilder<UINpcSellItem>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeySellPrice", &UINpcSellItem::formatKeySellPrice);
    type.Field("uiCharacterItem", &UINpcSellItem::uiCharacterItem);
    type.Field("uiTextSellPrice", &UINpcSellItem::uiTextSellPrice);
    type.Field("uiSellPrices", &UINpcSellItem::uiSellPrices);
    type.Field("inactiveSellPriceIfZero", &UINpcSellItem::inactiveSellPriceIfZero);
    type.Operation("OnClickBuy", &UINpcSellItem::OnClickBuy);
}

void UINpcSellItem::Setup(NpcSellItem data, int indexOfData) {
    // The index is stored first, so whatever SetData sets off already finds the index that belongs
    // to the offer.
    _indexOfData = indexOfData;
    SetData(std::move(data));
}

void UINpcSellItem::UpdateData() {
    const NpcSellItem& offer = Data();
    if (uiCharacterItem) {
        // An offer is no item of the bag: its view must not act on the bag's slots.
        if (offer.item) {
            uiCharacterItem->Setup(UICharacterItemData(offer.item, 1, InventoryType::Unknow),
                                   GameSession::PlayingCharacter(), -1);
            uiCharacterItem->Show();
        } else {
            uiCharacterItem->Hide();
        }
    }
    // A price of 0 is hidden only when inactiveSellPriceIfZero is set; by default it is shown.
    ShowText(uiTextSellPrice, !inactiveSellPriceIfZero || offer.sellPrice != 0,
             formatKeySellPrice.Format(Text::Number(offer.sellPrice, "N0")));
    if (uiSellPrices) {
        CurrencyAmounts prices;
        uiSellPrices->displayType = UICurrencyAmounts::DisplayType::Simple;
        uiSellPrices->isBonus = false;
        uiSellPrices->SetData(GameDataHelpers::CombineCurrencies(offer.sellPrices, prices));
    }
}

void UINpcSellItem::OnClickBuy() {
    const BaseItem* item = Data().item;
    if (!item) {
        Log::Warning("UINpcSellItem", "Cannot buy item, the item data is empty");
        return;
    }
    const int index = _indexOfData;
    if (item->MaxStack() == 1)
        return Buy(index, 1);
    UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    if (!dialogs)
        return;
    // The lambda holds a copy of the index, not this entry, so the answer still buys the offer
    // that was clicked if the entry is given another one meanwhile. With a MaxStack of 20 the
    // prompt asks for 1 to 20.
    dialogs->ShowInputDialog(LanguageManager::GetText(UITextKeys::UI_BUY_ITEM),
                             LanguageManager::GetText(UITextKeys::UI_BUY_ITEM_DESCRIPTION),
                             IntegerPrompt{.onConfirm = [index](int32_t amount) { Buy(index, amount); },
                                           .minAmount = 1,
                                           .maxAmount = item->MaxStack(),
                                           .defaultAmount = 1});
}

} // namespace Orvane
