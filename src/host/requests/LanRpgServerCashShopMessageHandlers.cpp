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

} // namespace

UITextKeys CheckCashShopPurchase(const IPlayerCharacterData& character, const RequestCashShopBuyMessage& request,
                                 int32_t maxPurchaseAmount, CashShopPurchase& purchase) {
    if (request.amount < 1 || request.amount > maxPurchaseAmount ||
        request.currencyType > CashShopItemCurrencyType::GOLD) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    const CashShopItem* offer = ValueOr(GameInstance::CashShopItems, request.dataId);
    if (!offer) {
        return UITextKeys::UI_ERROR_ITEM_NOT_FOUND;
    }
    const bool paysCash = request.currencyType == CashShopItemCurrencyType::CASH;
    const int64_t price = int64_t{paysCash ? offer->SellPriceCash() : offer->SellPriceGold()} * request.amount;
    if (price < 1) {
        return UITextKeys::UI_ERROR_INVALID_ITEM_DATA;
    }
    if (price > INT32_MAX) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if ((paysCash ? character.UserCash() : character.Gold()) < price) {
        return paysCash ? UITextKeys::UI_ERROR_NOT_ENOUGH_CASH : UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
    }
    std::vector<RewardedItem> items = ItemsOfPurchase(*offer, request.amount);
    if (IncreasingItemsWillOverwhelming(character, items)) {
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    purchase = {.offer = offer,
                .paysCash = paysCash,
                .amount = request.amount,
                .price = static_cast<int32_t>(price),
                .items = std::move(items)};
    return UITextKeys::NONE;
}

ResponseCashShopBuyMessage GrantCashShopPurchase(IPlayerCharacterData& character, const CashShopPurchase& purchase) {
    const CashShopItem& offer = *purchase.offer;
    int32_t gold = character.Gold();
    IncreaseItems(character, purchase.items);
    for (int32_t unit = 0; unit < purchase.amount; ++unit) {
        gold = GenericUtils::Increase(gold, std::max(offer.ReceiveGold(), 0));
        IncreaseCurrencies(character, offer.ReceiveCurrencies());
    }
    character.SetGold(gold);
    FillEmptySlots(character);
    return ResponseCashShopBuyMessage{
        .dataId = offer.DataId(), .rewardGold = offer.ReceiveGold(), .rewardItems = purchase.items};
}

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
            CashShopPurchase purchase;
            if (const UITextKeys refusal = CheckCashShopPurchase(character, request, maxPurchaseAmount, purchase);
                refusal != UITextKeys::NONE) {
                return refusal;
            }
            if (purchase.paysCash) {
                character.SetUserCash(character.UserCash() - purchase.price);
            } else {
                character.SetGold(character.Gold() - purchase.price);
            }
            return GrantCashShopPurchase(character, purchase);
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
                     character.SetUserCash(GenericUtils::Increase(character.UserCash(), package->cashAmount));
                     return ResponseCashPackageBuyValidationMessage{.dataId = request.dataId,
                                                                    .cash = character.UserCash()};
                 });
}

} // namespace Orvane
