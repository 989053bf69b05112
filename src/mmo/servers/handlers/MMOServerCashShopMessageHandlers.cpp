#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/CashPackage.h"
#include "host/requests/LanRpgServerCashShopMessageHandlers.h"
#include "records/IPlayerCharacterData.h"

#include <algorithm>

namespace Orvane::MMO {

namespace {

/// The account's cash as stored, read until the service answers however long that takes; none without a database.
Task<std::optional<int32_t>> StoredCash(std::string userId) {
    for (double pause = 1;; pause = std::min(pause * 2, MMOServerRequestHandlers::MAX_RETRY_PAUSE_SECONDS)) {
        const DatabaseClientRef database = MMOServerRequestHandlers::Database();
        if (!database) {
            co_return std::nullopt;
        }
        if (database.IsReachable()) {
            const auto cash = co_await database.GetCashAsync({.UserId = userId});
            if (cash.IsDone()) {
                co_return cash.Response.Cash;
            }
        }
        co_await Engine::UnscaledDelay(pause);
    }
}

} // namespace

Task<CashTaken> TakeUserCash(std::string userId, int32_t balance, int32_t amount) {
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!database) {
        co_return CashTaken{.refusal = UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE};
    }
    const auto changed =
        co_await database.ChangeCashAsync({.UserId = userId, .ChangeAmount = -amount, .OpId = OperationId::Make()});
    if (changed.IsDone()) {
        co_return CashTaken{.cash = changed.Response.Cash};
    }
    if (changed.IsRefused()) {
        co_return CashTaken{.refusal = UITextKeys::UI_ERROR_NOT_ENOUGH_CASH};
    }
    // The price may have been taken: asking again could take it twice, so the stored cash says. The account's cash
    // changes through its one character's map server, one request at a time, so it is the balance or the balance
    // less the price, unless something else changed it meanwhile.
    const std::optional<int32_t> stored = co_await StoredCash(userId);
    const bool isTaken = stored == balance - amount;
    Engine::Log::Warning("CashShop", "A payment of {} cash of user {} went unanswered; {}", amount, userId,
                         isTaken ? "the stored cash shows it taken"
                         : stored == balance
                             ? "the stored cash shows it not taken"
                             : "the stored cash cannot tell whether it was taken, and nothing is given");
    if (isTaken) {
        co_return CashTaken{.cash = stored};
    }
    co_return CashTaken{.refusal = stored == balance ? UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR
                                                     : UITextKeys::UI_ERROR_REQUEST_TIMEOUT};
}

Task<CashTaken> CreditUserCash(std::string userId, int32_t balance, int32_t amount) {
    // Asked again, it is the same credit: a service that made it answers as it did.
    const ChangeCashReq credit{.UserId = userId, .ChangeAmount = amount, .OpId = OperationId::Make()};
    for (double pause = 1;; pause = std::min(pause * 2, MMOServerRequestHandlers::MAX_RETRY_PAUSE_SECONDS)) {
        const DatabaseClientRef database = MMOServerRequestHandlers::Database();
        if (!database) {
            co_return CashTaken{.refusal = UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE};
        }
        // Paid for already, so never given up while the service is away: a request never sent is no refusal.
        if (!database.IsReachable()) {
            co_await Engine::UnscaledDelay(pause);
            continue;
        }
        const auto changed = co_await database.ChangeCashAsync(credit);
        if (changed.IsDone()) {
            co_return CashTaken{.cash = changed.Response.Cash};
        }
        if (changed.IsRefused()) {
            co_return CashTaken{.refusal = UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR};
        }
        // Asked again only once the stored cash shows that it was not made, so it is never made twice.
        const std::optional<int32_t> stored = co_await StoredCash(userId);
        if (stored == balance + amount) {
            co_return CashTaken{.cash = stored};
        }
        if (stored != balance) {
            Engine::Log::Error(
                "CashShop",
                "A credit of {} cash to user {} went unanswered, and the stored cash cannot tell whether "
                "it was made",
                amount, userId);
            co_return CashTaken{.refusal = UITextKeys::UI_ERROR_REQUEST_TIMEOUT};
        }
        Engine::Log::Warning("CashShop",
                             "A credit of {} cash to user {} went unanswered and was not made: it is asked again",
                             amount, userId);
    }
}

void MMOServerCashShopMessageHandlers::Describe(TypeBuilder<MMOServerCashShopMessageHandlers>& type) {
    type.Field("maxPurchaseAmount", &MMOServerCashShopMessageHandlers::maxPurchaseAmount);
}

Task<> MMOServerCashShopMessageHandlers::HandleRequestCashShopInfo(RequestContext requestHandler, EmptyMessage request,
                                                                   RequestResult<ResponseCashShopInfoMessage> result) {
    return ServeStored(requestHandler, result,
                       [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashShopInfoMessage>> {
                           const auto cash = co_await Database().GetCashAsync({.UserId = character->UserId()});
                           if (!cash.IsDone()) {
                               co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                           }
                           if (character) {
                               character->SetUserCash(cash.Response.Cash);
                           }
                           co_return ResponseCashShopInfoMessage{
                               .cash = cash.Response.Cash, .cashShopItemIds = DataIdsOf(GameInstance::CashShopItems)};
                       });
}

Task<>
MMOServerCashShopMessageHandlers::HandleRequestCashPackageInfo(RequestContext requestHandler, EmptyMessage request,
                                                               RequestResult<ResponseCashPackageInfoMessage> result) {
    return ServeStored(requestHandler, result,
                       [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashPackageInfoMessage>> {
                           const auto cash = co_await Database().GetCashAsync({.UserId = character->UserId()});
                           if (!cash.IsDone()) {
                               co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                           }
                           if (character) {
                               character->SetUserCash(cash.Response.Cash);
                           }
                           co_return ResponseCashPackageInfoMessage{
                               .cash = cash.Response.Cash, .cashPackageIds = DataIdsOf(GameInstance::CashPackages)};
                       });
}

Task<> MMOServerCashShopMessageHandlers::HandleRequestCashShopBuy(RequestContext requestHandler,
                                                                  RequestCashShopBuyMessage request,
                                                                  RequestResult<ResponseCashShopBuyMessage> result) {
    return ServeStored(
        requestHandler, result,
        [this, request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashShopBuyMessage>> {
            CashShopPurchase purchase;
            if (const UITextKeys refusal = CheckCashShopPurchase(*character, request, maxPurchaseAmount, purchase);
                refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            const std::string userId = character->UserId();
            if (purchase.paysCash) {
                const CashTaken taken = co_await TakeUserCash(userId, character->UserCash(), purchase.price);
                if (!taken.cash) {
                    co_return taken.refusal;
                }
                const std::optional<int32_t> cash = taken.cash;
                if (!character) {
                    // Nobody is left to receive the goods: the cash goes back.
                    (void)co_await Database().ChangeCashAsync(
                        {.UserId = userId, .ChangeAmount = purchase.price, .OpId = OperationId::Make()});
                    co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
                }
                character->SetUserCash(*cash);
            } else {
                character->SetGold(character->Gold() - purchase.price);
            }
            // The gold, the price in gold and the goods are all in the character: one save holds them together.
            const ResponseCashShopBuyMessage response = GrantCashShopPurchase(*character, purchase);
            (void)co_await SaveCharacter(*character);
            co_return response;
        });
}

Task<> MMOServerCashShopMessageHandlers::HandleRequestCashPackageBuyValidation(
    RequestContext requestHandler, RequestCashPackageBuyValidationMessage request,
    RequestResult<ResponseCashPackageBuyValidationMessage> result) {
    return ServeStored(
        requestHandler, result,
        [request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashPackageBuyValidationMessage>> {
            const CashPackage* package = ValueOr(GameInstance::CashPackages, request.dataId);
            if (!package) {
                co_return UITextKeys::UI_ERROR_CASH_PACKAGE_NOT_FOUND;
            }
            // A map server sells cash only against a receipt that the game has a way to check.
            const std::shared_ptr<ICashPackageReceiptValidator> validator = _receiptValidator;
            if (!validator) {
                co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
            }
            const std::string userId = character->UserId();
            if (!co_await validator->ValidateReceipt(userId, *package, request.platform, request.receipt)) {
                co_return UITextKeys::UI_ERROR_INVALID_DATA;
            }
            const CashTaken credited = co_await CreditUserCash(userId, character->UserCash(), package->cashAmount);
            if (!credited.cash) {
                co_return credited.refusal;
            }
            if (character) {
                character->SetUserCash(*credited.cash);
            }
            co_return ResponseCashPackageBuyValidationMessage{.dataId = request.dataId, .cash = *credited.cash};
        });
}

} // namespace Orvane::MMO
