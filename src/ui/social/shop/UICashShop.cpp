/*
 * Shows the offers of the cash shop and sends purchases for cash or gold to the server. Enabling
 * the shop requests its information; the answer writes the cash, resolves the offer ids against
 * the game data and rebuilds the filtered entries. An entry works out its texts, icon and prices
 * from the offer, multiplies the prices by the amount typed in, and hands a buy click to its shop.
 * The answer to a purchase shows what was gained and then requests the information again.
 */
#include "ui/social/shop/UICashShop.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/items/BaseItem.h"
#include "network/actions/ClientCashShopActions.h"
#include "network/handlers/IClientCashShopHandlers.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/character/amounts/UIRewarding.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/Requests.h"
#include "ui/social/npc/ShowIcon.h"
#include "ui/social/shop/CategoryFilter.h"

namespace Orvane {

// The filter names are trimmed and lowered in the caller's vector, so the shop's own
// filterCategories change on the first use.
std::vector<CashShopItem*> UICashShopUtils::GetFilteredList(std::span<CashShopItem* const> offers,
                                                            std::vector<std::string>& filterCategories) {
    return FilterByCategories(offers, filterCategories);
}

void UICashShopItem::Describe(TypeBuilder<UICashShopItem>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UICashShopItem::formatKeyTitle);
    type.Field("formatKeyDescription", &UICashShopItem::formatKeyDescription);
    type.Field("formatKeySellPriceCash", &UICashShopItem::formatKeySellPriceCash);
    type.Field("formatKeySellPriceGold", &UICashShopItem::formatKeySellPriceGold);
    type.Field("formatKeyReceiveGold", &UICashShopItem::formatKeyReceiveGold);
    type.Field("formayKeySingleItemAmount", &UICashShopItem::formayKeySingleItemAmount);
    type.Field("uiCashShop", &UICashShopItem::uiCashShop);
    type.Field("uiTextTitle", &UICashShopItem::uiTextTitle);
    type.Field("uiTextDescription", &UICashShopItem::uiTextDescription);
    type.Field("uiTextSellPriceCash", &UICashShopItem::uiTextSellPriceCash);
    type.Field("uiTextSellPriceGold", &UICashShopItem::uiTextSellPriceGold);
    type.Field("uiTextReceiveGold", &UICashShopItem::uiTextReceiveGold);
    type.Field("uiTextSingleItemAmount", &UICashShopItem::uiTextSingleItemAmount);
    type.Field("imageIcon", &UICashShopItem::imageIcon);
    type.Field("rawImageExternalIcon", &UICashShopItem::rawImageExternalIcon);
    type.Field("uiReceiveCurrencies", &UICashShopItem::uiReceiveCurrencies);
    type.Field("uiReceiveItems", &UICashShopItem::uiReceiveItems);
    type.Field("inputAmount", &UICashShopItem::inputAmount);
    type.Field("cashObjects", &UICashShopItem::cashObjects);
    type.Field("goldObjects", &UICashShopItem::goldObjects);
    type.Operation("OnClickBuy", &UICashShopItem::OnClickBuy);
    type.Operation("OnClickBuyWithGold", &UICashShopItem::OnClickBuyWithGold);
}

// Falls back to 1 when there is no amount field or its text does not parse. The range is not
// checked here; OnAmountChanged keeps the field within it.
int32_t UICashShopItem::BuyAmount() const {
    return inputAmount ? Text::ParseInt(inputAmount->GetText()).value_or(1) : 1;
}

// Every enabling puts the amount back to 1, so an amount typed earlier does not carry over to the
// next purchase. Without an amount field there is nothing to prepare, and the prices come from
// UpdateData.
void UICashShopItem::OnEnable() {
    UISelectionEntry::OnEnable();
    if (!inputAmount)
        return;
    inputAmount->SetContentType(ContentType::IntegerNumber);
    inputAmount->SetTextWithoutNotify("1");
    // Removing before adding keeps a single subscription however often the entry is enabled.
    inputAmount->OnValueChanged().RemoveAll(this);
    inputAmount->OnValueChanged().Add(this, &UICashShopItem::OnAmountChanged);
    // The reset above was made without a notification, so OnAmountChanged has not run and the
    // prices must be redrawn by hand.
    ShowPrices();
}

void UICashShopItem::OnAmountChanged(const std::string& text) {
    const std::optional<int32_t> amount = Text::ParseInt(text);
    if (!amount)
        return;
    // Brings the number into 1 to MAX_BUY_AMOUNT: 150 becomes 99, and 0 or -5 becomes 1. The text
    // is written back without a notification, so this handler is not called again by its own
    // correction, and only when the number really changed.
    if (const int32_t kept = std::clamp(*amount, 1, MAX_BUY_AMOUNT); kept != *amount)
        inputAmount->SetTextWithoutNotify(std::to_string(kept));
    ShowPrices();
}

void UICashShopItem::ShowPrices() const {
    const CashShopItem* offer = Data();
    // In 64 bits: 99 of a dear offer would not fit in 32.
    const int64_t amount = BuyAmount();
    const int32_t cash = offer ? offer->SellPriceCash() : 0;
    const int32_t gold = offer ? offer->SellPriceGold() : 0;
    // The 64-bit amount widens the product: 30,000,000 times 99 is 2,970,000,000, above the 32-bit
    // limit of 2,147,483,647. A price of 0 means the offer is not sold for that currency, and its
    // text is hidden.
    ShowText(uiTextSellPriceCash, cash > 0, formatKeySellPriceCash.Format(Text::Number(cash * amount, "N0")));
    ShowText(uiTextSellPriceGold, gold > 0, formatKeySellPriceGold.Format(Text::Number(gold * amount, "N0")));
}

// Title and description each take the first that exists: the offer's own text, that of its first
// item, then the built text. The two are decided separately, so an offer may show its own title
// above its item's description.
void UICashShopItem::UpdateData() {
    const CashShopItem* offer = Data();
    const ItemAmount* firstItem = offer && !offer->ReceiveItems().empty() ? &offer->ReceiveItems().front() : nullptr;
    const CurrencyAmount* firstCurrency =
        offer && !offer->ReceiveCurrencies().empty() ? &offer->ReceiveCurrencies().front() : nullptr;
    // An offer without texts of its own is named after what it gives.
    std::string builtText = LanguageManager::GetUnknowTitle();
    // A currency goes before gold. An offer with no texts and no items that gives 500 gold and no
    // currency is named by the gold format with 500; one that also gives a currency is named after
    // the currency.
    if (firstCurrency && firstCurrency->currency)
        builtText = Text::Format(LanguageManager::GetText(UIFormatKeys::UI_FORMAT_CURRENCY_AMOUNT),
                                 firstCurrency->currency->Title(), Text::Number(firstCurrency->amount, "N0"));
    else if (offer && offer->ReceiveGold() > 0)
        builtText = Text::Format(LanguageManager::GetText(UIFormatKeys::UI_FORMAT_GOLD),
                                 Text::Number(offer->ReceiveGold(), "N0"));
    // An entry in the list may still lack its item, so both are tested before the item's title,
    // description or icon is read.
    const bool hasItem = firstItem && firstItem->item;
    const std::string title = offer ? offer->Title() : "";
    const std::string description = offer ? offer->Description() : "";
    SetText(uiTextTitle, formatKeyTitle.Format(!title.empty() ? title
                                               : hasItem      ? firstItem->item->Title()
                                                              : builtText));
    SetText(uiTextDescription, formatKeyDescription.Format(!description.empty() ? description
                                                           : hasItem            ? firstItem->item->Description()
                                                                                : builtText));
    // The icon follows the order offer, first item, first currency. Gold has no icon here, so an
    // offer of gold alone without its own icon passes null to ShowIcon.
    Sprite* icon = offer ? offer->Icon() : nullptr;
    if (!icon && hasItem)
        icon = firstItem->item->Icon();
    if (!icon && firstCurrency && firstCurrency->currency)
        icon = firstCurrency->currency->Icon();
    ShowIcon(imageIcon, icon);
    _externalIcon.Show(rawImageExternalIcon, offer ? offer->ExternalIconUrl() : "");
    ShowPrices();
    SetText(uiTextReceiveGold, formatKeyReceiveGold.Format(Text::Number(offer ? offer->ReceiveGold() : 0, "N0")));
    // True only for exactly one item entry, which also guarantees that firstItem is set when its
    // amount is read below. With two entries the text is hidden, and the amounts are left to
    // uiReceiveItems.
    const bool single = offer && offer->ReceiveItems().size() == 1;
    ShowText(uiTextSingleItemAmount, single,
             formayKeySingleItemAmount.Format(Text::Number(single ? firstItem->amount : 0, "N0")));
    // Without an offer the view is given empty amounts, so that it does not keep those of the
    // offer shown before.
    if (uiReceiveCurrencies) {
        CurrencyAmounts currencies;
        uiReceiveCurrencies->SetData(offer ? GameDataHelpers::CombineCurrencies(offer->ReceiveCurrencies(), currencies)
                                           : currencies);
    }
    if (uiReceiveItems) {
        ItemAmounts items;
        uiReceiveItems->SetData(offer ? GameDataHelpers::CombineItems(offer->ReceiveItems(), items) : items);
    }
    // The two groups are independent: an offer priced in both cash and gold shows both.
    SetActive(cashObjects, offer && offer->SellPriceCash() > 0);
    SetActive(goldObjects, offer && offer->SellPriceGold() > 0);
}

// Differs from OnClickBuyWithGold just in the currency type. The amount is read at the click, not
// remembered from the last price display.
void UICashShopItem::OnClickBuy() {
    if (uiCashShop && Data())
        uiCashShop->Buy(Data()->DataId(), CashShopItemCurrencyType::CASH, BuyAmount());
}

void UICashShopItem::OnClickBuyWithGold() {
    if (uiCashShop && Data())
        uiCashShop->Buy(Data()->DataId(), CashShopItemCurrencyType::GOLD, BuyAmount());
}

void UICashShop::Describe(TypeBuilder<UICashShop>& type) {
    type.Base<UIListPanel>();
    type.Field("formatKeyCash", &UICashShop::formatKeyCash);
    type.Field("filterCategories", &UICashShop::filterCategories);
    type.Field("uiTextCash", &UICashShop::uiTextCash);
    type.Field("uiRewarding", &UICashShop::uiRewarding);
    type.Operation("Refresh", &UICashShop::Refresh);
}

void UICashShop::OnEnable() {
    UIListPanel::OnEnable();
    Refresh();
}

void UICashShop::Refresh() {
    if (IClientCashShopHandlers* handlers = GameSession::ClientCashShopHandlers.Get())
        handlers->RequestCashShopInfo(
            Requests::Answered(this, &ClientCashShopActions::ResponseCashShopInfo, &UICashShop::ResponseInfo));
}

// The request names the offer, the currency and the amount but carries no price, so the prices
// shown by the entry are for display.
void UICashShop::Buy(int32_t dataId, CashShopItemCurrencyType currencyType, int32_t amount) {
    if (IClientCashShopHandlers* handlers = GameSession::ClientCashShopHandlers.Get())
        handlers->RequestCashShopBuy(
            {.dataId = dataId, .currencyType = currencyType, .amount = amount},
            Requests::Answered(this, &ClientCashShopActions::ResponseCashShopBuy, &UICashShop::ResponseBuy));
}

void UICashShop::ResponseInfo(const ResponseCashShopInfoMessage& response) {
    SetText(uiTextCash, formatKeyCash.Format(Text::Number(response.cash, "N0")));
    // Emptied before filling, as each answer replaces the whole list. The order of the server's
    // ids is kept, and ids without an offer in the game data are left out.
    _loadedList.clear();
    for (const int32_t dataId : response.cashShopItemIds) {
        if (CashShopItem* offer = ValueOr(GameInstance::CashShopItems, dataId))
            _loadedList.push_back(offer);
    }
    GenerateList();
}

void UICashShop::ResponseBuy(const ResponseCashShopBuyMessage& response) {
    if (uiRewarding) {
        uiRewarding->SetData(UIRewardingData{.rewardGold = response.rewardGold, .rewardItems = response.rewardItems});
        uiRewarding->Show();
    } else if (UISceneGlobal* dialogs = UISceneGlobal::Singleton())
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_SUCCESS),
                                   LanguageManager::GetText(UITextKeys::UI_CASH_SHOP_ITEM_BOUGHT));
    // Requested after either kind of notice, because ResponseInfo is where the cash text and the
    // offers are brought up to date.
    Refresh();
}

// Works from the loaded list without asking the server. The shop is set on each entry before its
// data, since the buy clicks go through it.
void UICashShop::GenerateList() {
    const std::vector<CashShopItem*> offers = UICashShopUtils::GetFilteredList(_loadedList, filterCategories);
    Rebuild(
        offers,
        [this](int, CashShopItem* offer, UICashShopItem& ui) {
            ui.uiCashShop = this;
            ui.SetData(offer);
        },
        [](const CashShopItem* offer) { return offer ? offer->DataId() : 0; });
}

// The dialog gets the same offer as the entry, and the shop too, without which its buy buttons
// would be ignored.
void UICashShop::FillDialog(UICashShopItem& dialog, UICashShopItem& ui) {
    dialog.uiCashShop = this;
    dialog.SetData(ui.Data());
}

} // namespace Orvane
