#include "host/requests/LanRpgServerCashShopMessageHandlers.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/CashPackage.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

std::vector<RewardedItem> ItemsOfPurchase(const CashShopItem& offer, int32_t amount) {
    std::vector<RewardedItem> items;
    for (const ItemAmount& entry : offer.ReceiveItems()) {
        for (int32_t unit = 0; entry.item && unit < amount; ++unit) {
            items.push_back({.item = entry.item,
                             .level = 1,
                             .amount = entry.amount,
                             .randomSeed = Random::Range(INT32_MIN, INT32_MAX)});
        }
    }
    return items;
}

Answer<ResponseCashShopBuyMessage> BuyOffer(IPlayerCharacterData& character, const CashShopItem& offer, bool paysCash,
                                            int32_t amount) {
    const int64_t price = int64_t{paysCash ? offer.SellPriceCash() : offer.SellPriceGold()} * amount;
    if (price < 1) {
        return UITextKeys::UI_ERROR_INVALID_ITEM_DATA;
    }
    if (price > INT32_MAX) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if ((paysCash ? character.UserCash() : character.Gold()) < price) {
        return paysCash ? UITextKeys::UI_ERROR_NOT_ENOUGH_CASH : UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
    }
    const std::vector<RewardedItem> items = ItemsOfPurchase(offer, amount);
    const int32_t goldLeft = character.Gold() - static_cast<int32_t>(paysCash ? 0 : price);
    const int64_t receivedGold = int64_t{std::max(offer.ReceiveGold(), 0)} * amount;
    if (IncreasingItemsWillOverwhelming(character, items) || !GenericUtils::CanReceive(goldLeft, receivedGold)) {
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }

    if (paysCash) {
        character.SetUserCash(character.UserCash() - static_cast<int32_t>(price));
    }
    IncreaseItems(character, items);
    for (int32_t unit = 0; unit < amount; ++unit) {
        IncreaseCurrencies(character, offer.ReceiveCurrencies());
    }
    character.SetGold(goldLeft + static_cast<int32_t>(receivedGold));
    FillEmptySlots(character);
    return ResponseCashShopBuyMessage{
        .dataId = offer.DataId(), .rewardGold = offer.ReceiveGold(), .rewardItems = items};
}

} // namespace

void LanRpgServerCashShopMessageHandlers::Describe(TypeBuilder<LanRpgServerCashShopMessageHandlers>& type) {
    type.Field("maxPurchaseAmount", &LanRpgServerCashShopMessageHandlers::maxPurchaseAmount);
}

Task<>
LanRpgServerCashShopMessageHandlers::HandleRequestCashShopInfo(RequestContext requestHandler, EmptyMessage request,
                                                               RequestResult<ResponseCashShopInfoMessage> result) {
    return Serve(requestHandler, result, [](IPlayerCharacterData& character) {
        return ResponseCashShopInfoMessage{.cash = character.UserCash(),
                                           .cashShopItemIds = DataIdsOf(GameInstance::CashShopItems)};
    });
}

Task<> LanRpgServerCashShopMessageHandlers::HandleRequestCashShopBuy(RequestContext requestHandler,
                                                                     RequestCashShopBuyMessage request,
                                                                     RequestResult<ResponseCashShopBuyMessage> result) {
    return Serve(
        requestHandler, result, [request, this](IPlayerCharacterData& character) -> Answer<ResponseCashShopBuyMessage> {
            if (request.amount < 1 || request.amount > maxPurchaseAmount ||
                request.currencyType > CashShopItemCurrencyType::GOLD) {
                return UITextKeys::UI_ERROR_INVALID_DATA;
            }
            const CashShopItem* offer = ValueOr(GameInstance::CashShopItems, request.dataId);
            if (!offer) {
                return UITextKeys::UI_ERROR_ITEM_NOT_FOUND;
            }
            return BuyOffer(character, *offer, request.currencyType == CashShopItemCurrencyType::CASH, request.amount);
        });
}

Task<> LanRpgServerCashShopMessageHandlers::HandleRequestCashPackageInfo(
    RequestContext requestHandler, EmptyMessage request, RequestResult<ResponseCashPackageInfoMessage> result) {
    return Serve(requestHandler, result, [](IPlayerCharacterData& character) {
        return ResponseCashPackageInfoMessage{.cash = character.UserCash(),
                                              .cashPackageIds = DataIdsOf(GameInstance::CashPackages)};
    });
}

Task<> LanRpgServerCashShopMessageHandlers::HandleRequestCashPackageBuyValidation(
    RequestContext requestHandler, RequestCashPackageBuyValidationMessage request,
    RequestResult<ResponseCashPackageBuyValidationMessage> result) {
    return Serve(requestHandler, result,
                 [=](IPlayerCharacterData& character) -> Answer<ResponseCashPackageBuyValidationMessage> {
                     const CashPackage* package = ValueOr(GameInstance::CashPackages, request.dataId);
                     if (!package) {
                         return UITextKeys::UI_ERROR_CASH_PACKAGE_NOT_FOUND;
                     }
                     if (!GenericUtils::CanReceive(character.UserCash(), package->cashAmount)) {
                         return UITextKeys::UI_ERROR_INVALID_DATA;
                     }
                     character.SetUserCash(character.UserCash() + package->cashAmount);
                     return ResponseCashPackageBuyValidationMessage{.dataId = request.dataId,
                                                                    .cash = character.UserCash()};
                 });
}

} // namespace Orvane
