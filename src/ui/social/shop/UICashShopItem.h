/*
 * Declares the entry for one cash shop offer, which shows what it costs and gives, and holds the
 * amount to buy. The shop sets itself and the offer on the entry; clicks then return to the shop
 * with the amount from the input field.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/shop/CashShopItem.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/shop/ExternalIcon.h"

namespace Orvane {

// Declared and not included, because the shop's header includes this one and the two would
// otherwise include each other.
class UICashShop;
class UICurrencyAmounts;
class UIItemAmounts;

/// An offer of the cash shop, bought for cash or for gold, one to 99 at a time.
class UICashShopItem : public UISelectionEntry<CashShopItem*> {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeySellPriceCash = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    UILocaleKeySetting formatKeySellPriceGold = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    UILocaleKeySetting formatKeyReceiveGold = UIFormatKeys::UI_FORMAT_REWARD_GOLD;
    UILocaleKeySetting formayKeySingleItemAmount = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<UICashShop> uiCashShop;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<TextWrapper> uiTextSellPriceCash;
    Ref<TextWrapper> uiTextSellPriceGold;
    Ref<TextWrapper> uiTextReceiveGold;
    Ref<TextWrapper> uiTextSingleItemAmount;
    Ref<Picture> imageIcon;
    Ref<Picture> rawImageExternalIcon;
    Ref<UICurrencyAmounts> uiReceiveCurrencies;
    Ref<UIItemAmounts> uiReceiveItems;
    // Optional: without the field an offer is bought one at a time.
    Ref<InputFieldWrapper> inputAmount;
    // Active when the offer has a cash price above 0; goldObjects follow the gold price in the
    // same way.
    std::vector<Ref<SceneObject>> cashObjects;
    std::vector<Ref<SceneObject>> goldObjects;

    // Upper bound that OnAmountChanged enforces on the typed amount; the lower bound is 1.
    static constexpr int32_t MAX_BUY_AMOUNT = 99;

    static void Describe(TypeBuilder<UICashShopItem>& type);

    /// What the amount field says, or 1.
    int32_t BuyAmount() const;

    void OnClickBuy();
    void OnClickBuyWithGold();

protected:
    void OnEnable() override;
    void UpdateData() override;

private:
    void OnAmountChanged(const std::string& text);
    void ShowPrices() const;

    ExternalIcon _externalIcon;
};

using CashShopItemEvent = Event<CashShopItem*>;
using UICashShopItemEvent = Event<UICashShopItem*>;

/// The selection among the offers of the cash shop.
class UICashShopSelectionManager : public UISelectionManagerOf<CashShopItem*, UICashShopItem> {};

} // namespace Orvane
