/*
 * Sells cash shop offers for cash or gold, and credits packages of cash. A purchase runs in three
 * steps that must keep their order: CheckCashShopPurchase validates it and fills in a
 * CashShopPurchase, the handler takes the price, and GrantCashShopPurchase hands over the goods.
 * The check changes nothing on the character, so a refusal costs nothing, and the grant relies on
 * the check having made sure of the room. Offers and packages are looked up by data id in the
 * GameInstance tables.
 */
#include "host/requests/LanRpgServerCashShopMessageHandlers.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/CashPackage.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

// Lists the goods unit by unit instead of multiplying amounts, so each unit gets its own random
// seed. An entry of 2 potions bought 3 times gives three rewards of 2. Entries without an item are
// skipped.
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

// Works in 64 bits because the product can pass the 32-bit limit: 3,000,000 gold times 999 units
// is 2,997,000,000. A negative setting counts as zero.
int64_t ReceivedGold(const CashShopItem& offer, int32_t amount) {
    return int64_t{std::max(offer.ReceiveGold(), 0)} * amount;
}

} // namespace

UITextKeys CheckCashShopPurchase(const IPlayerCharacterData& character, const RequestCashShopBuyMessage& request,
                                 int32_t maxPurchaseAmount, CashShopPurchase& purchase) {
    // Anything but CASH is charged as gold further down, so currency values beyond GOLD have to be
    // turned away here.
    if (request.amount < 1 || request.amount > maxPurchaseAmount ||
        request.currencyType > CashShopItemCurrencyType::GOLD) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    const CashShopItem* offer = ValueOr(GameInstance::CashShopItems, request.dataId);
    if (!offer) {
        return UITextKeys::UI_ERROR_ITEM_NOT_FOUND;
    }
    const bool paysCash = request.currencyType == CashShopItemCurrencyType::CASH;
    // Widened before multiplying: a price of 5,000,000 for 999 units is 4,995,000,000, which would
    // overflow int32_t.
    const int64_t price = int64_t{paysCash ? offer->SellPriceCash() : offer->SellPriceGold()} * request.amount;
    // An offer with no positive price in the chosen currency is not for sale in it; a negative
    // price would pay the buyer.
    if (price < 1) {
        return UITextKeys::UI_ERROR_INVALID_ITEM_DATA;
    }
    // From here on the price fits int32_t, which the casts below depend on.
    if (price > INT32_MAX) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if ((paysCash ? character.UserCash() : character.Gold()) < price) {
        return paysCash ? UITextKeys::UI_ERROR_NOT_ENOUGH_CASH : UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
    }
    std::vector<RewardedItem> items = ItemsOfPurchase(*offer, request.amount);
    // Room for the gold received is judged on the purse after payment. With 500 carried and a gold
    // price of 200, the offer's gold must fit on top of 300; a cash purchase leaves the full 500.
    const int32_t goldLeft = character.Gold() - static_cast<int32_t>(paysCash ? 0 : price);
    if (IncreasingItemsWillOverwhelming(character, items) ||
        !GenericUtils::CanReceive(goldLeft, ReceivedGold(*offer, request.amount))) {
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    // Filled in only on success. The offer is pointed to, not copied, and the items are the very
    // ones whose room was checked, seeds included.
    purchase = {.offer = offer,
                .paysCash = paysCash,
                .amount = request.amount,
                .price = static_cast<int32_t>(price),
                .items = std::move(items)};
    return UITextKeys::NONE;
}

ResponseCashShopBuyMessage GrantCashShopPurchase(IPlayerCharacterData& character, const CashShopPurchase& purchase) {
    const CashShopItem& offer = *purchase.offer;
    IncreaseItems(character, purchase.items);
    // Currencies are added once per unit, to match the items, which are already listed per unit.
    for (int32_t unit = 0; unit < purchase.amount; ++unit) {
        IncreaseCurrencies(character, offer.ReceiveCurrencies());
    }
    // The check made room for the gold in the purse as it is once paid.
    character.SetGold(static_cast<int32_t>(
        std::min<int64_t>(INT32_MAX, int64_t{character.Gold()} + ReceivedGold(offer, purchase.amount))));
    FillEmptySlots(character);
    return ResponseCashShopBuyMessage{
        .dataId = offer.DataId(), .rewardGold = offer.ReceiveGold(), .rewardItems = purchase.items};
}

void LanRpgServerCashShopMessageHandlers::Describe(TypeBuilder<LanRpgServerCashShopMessageHandlers>& type) {
    // Registers the limit under its field name; the buy handler passes its current value to the
    // check.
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
    // Captures this to read maxPurchaseAmount when the callback runs, so the handler object must
    // still exist then.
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
                     // Checked before the balance changes, so a package that does not fit leaves
                     // the cash as it was.
                     if (!GenericUtils::CanReceive(character.UserCash(), package->cashAmount)) {
                         return UITextKeys::UI_ERROR_INVALID_DATA;
                     }
                     character.SetUserCash(character.UserCash() + package->cashAmount);
                     // The balance is read again after the credit, so the reply carries the new
                     // total: 100 held plus a package of 500 reports 600.
                     return ResponseCashPackageBuyValidationMessage{.dataId = request.dataId,
                                                                    .cash = character.UserCash()};
                 });
}

} // namespace Orvane
