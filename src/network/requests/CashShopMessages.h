#pragma once

#include "gamedata/loot/RewardedItem.h"
#include "gamedata/shop/CashShopItem.h"
#include "network/requests/CommonMessages.h"

namespace Orvane {

/// The user's cash, and the offers on sale.
struct ResponseCashShopInfoMessage : Engine::WireRecord<ResponseCashShopInfoMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t cash = 0;
    std::vector<int32_t> cashShopItemIds;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(cash, cashShopItemIds);
        }
    }
};

/// Buys an offer a number of times.
struct RequestCashShopBuyMessage : Engine::WireRecord<RequestCashShopBuyMessage> {
    int32_t dataId = 0;
    CashShopItemCurrencyType currencyType = CashShopItemCurrencyType::CASH;
    int32_t amount = 0;

    void Transfer(auto& wire) { wire.Values(dataId, currencyType, amount); }
};

/// What a purchase brought.
struct ResponseCashShopBuyMessage : Engine::WireRecord<ResponseCashShopBuyMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t dataId = 0;
    int32_t rewardGold = 0;
    std::vector<RewardedItem> rewardItems;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(dataId, rewardGold, rewardItems);
        }
    }
};

/// The user's cash, and the packages of cash on sale.
struct ResponseCashPackageInfoMessage : Engine::WireRecord<ResponseCashPackageInfoMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t cash = 0;
    std::vector<int32_t> cashPackageIds;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(cash, cashPackageIds);
        }
    }
};

/// Claims a package that was paid for in a platform's store.
struct RequestCashPackageBuyValidationMessage : Engine::WireRecord<RequestCashPackageBuyValidationMessage> {
    int32_t dataId = 0;
    uint8_t platform = 0;
    std::string receipt;

    void Transfer(auto& wire) { wire.Values(dataId, platform, receipt); }
};

/// The package, and the user's cash after it.
struct ResponseCashPackageBuyValidationMessage : Engine::WireRecord<ResponseCashPackageBuyValidationMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t dataId = 0;
    int32_t cash = 0;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(dataId, cash);
        }
    }
};

} // namespace Orvane
