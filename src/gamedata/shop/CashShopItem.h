#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/BaseGameData.h"
#include "gamedata/shop/CashShopItemGeneratingData.h"

namespace Orvane {

/// What a buyer in the cash shop pays with.
enum class CashShopItemCurrencyType : uint8_t { CASH, GOLD };

/// An offer in the cash shop. Its prices and contents are those of one unit.
class CashShopItem : public BaseGameData {
public:
    std::string externalIconUrl;
    int32_t sellPriceCash = 0;
    int32_t sellPriceGold = 0;
    int32_t receiveGold = 0;
    std::vector<CurrencyAmount> receiveCurrencies;
    std::vector<ItemAmount> receiveItems;

    static void Describe(TypeBuilder<CashShopItem>& type);

    const std::string& ExternalIconUrl() const { return externalIconUrl; }
    int32_t SellPriceCash() const { return sellPriceCash; }
    int32_t SellPriceGold() const { return sellPriceGold; }
    int32_t ReceiveGold() const { return receiveGold; }
    const std::vector<CurrencyAmount>& ReceiveCurrencies() const { return receiveCurrencies; }
    const std::vector<ItemAmount>& ReceiveItems() const { return receiveItems; }

    /// Raises the amounts that are below 1.
    bool Validate() override;
    /// Turns a new offer into one of an item, with texts in every language.
    CashShopItem* GenerateByItem(BaseItem& item, const CashShopItemGeneratingData& generatingData);
};

} // namespace Orvane
