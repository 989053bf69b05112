/*
 * Sells cash-shop offers and credits bought cash packages, with the account's cash kept in the
 * database. An offer paid in cash goes through PayWithCash, which changes the cash and stores the
 * character with its goods in one write; an offer paid in gold is a plain save of the character.
 * Both check the purchase once to answer early and again on the character as it is when the write
 * is built, and grant it on a copy. Package purchases need a receipt validator to be installed
 * first. The two info requests read the stored cash and refresh the live character's figure with
 * it.
 */
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"

#include "core/GenericUtils.h"
#include "core/logging/LoggedNames.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/CashPackage.h"
#include "host/requests/LanRpgServerCashShopMessageHandlers.h"
#include "records/IPlayerCharacterData.h"

#include <algorithm>

namespace Orvane::MMO {

// The grant runs inside the function that builds the request, so it sees the character at the
// write's turn and not as it was when the player asked. Parameters are taken by value because they
// must last while the coroutine is suspended.
Task<UITextKeys> PayWithCash(Ref<CharacterSession> session, std::string what, std::string userId, CashGrant grant) {
    const auto paid = co_await MMOServerRequestHandlers::Store<ChangeCashReq, CashResp>(
        session, std::move(what),
        [userId, grant](const IPlayerCharacterData& now,
                        CharacterFence fence) -> std::variant<ChangeCashReq, UITextKeys> {
            // The grant may alter its argument freely: it gets a copy, which is dropped if the
            // grant refuses or the cash falls short.
            PlayerCharacterDataPtr copy = MMOServerRequestHandlers::CopyOf(now);
            const std::variant<int32_t, UITextKeys> granted = grant(*copy);
            if (const UITextKeys* refusal = std::get_if<UITextKeys>(&granted)) {
                return *refusal;
            }
            const int32_t price = std::get<int32_t>(granted);
            // Compares with the cash this server last heard of, which saves a write that would
            // plainly fail. With 300 cash, a price of 120 passes and is sent as a change of -120;
            // a price of 301 is refused here.
            if (now.UserCash() < price) {
                return UITextKeys::UI_ERROR_NOT_ENOUGH_CASH;
            }
            return ChangeCashReq{.UserId = userId,
                                 .ChangeAmount = -price,
                                 .OpId = OperationId::Make(),
                                 .Snapshot = {.CharacterData = copy, .Fence = fence}};
        },
        &IDatabaseClient::ChangeCashAsync,
        [](IPlayerCharacterData& live, const CashResp& response, const HoldingsChange& change) {
            // The cash is set to the store's answer, as an absolute amount, since the holdings
            // change does not cover it. The goods come from the holdings change.
            live.SetUserCash(response.Cash);
            change.ApplyTo(live);
        });
    // A refusal given while the request was built is passed on as it is; it must be looked at
    // before IsDone, or its reason would be replaced by the general answer below.
    if (paid.refusal != UITextKeys::NONE) {
        co_return paid.refusal;
    }
    if (paid.IsDone()) {
        co_return UITextKeys::NONE;
    }
    // Unless it never reached the store, the stored cash refused it: the account lacks it, whatever this server last
    // heard.
    co_return co_await MMOServerRequestHandlers::RefusalOf(session, UITextKeys::UI_ERROR_NOT_ENOUGH_CASH);
}

void MMOServerCashShopMessageHandlers::Describe(TypeBuilder<MMOServerCashShopMessageHandlers>& type) {
    // The field's name is a string of its own, so renaming the member does not rename the field
    // for whoever looks it up.
    type.Field("maxPurchaseAmount", &MMOServerCashShopMessageHandlers::maxPurchaseAmount);
}

Task<> MMOServerCashShopMessageHandlers::HandleRequestCashShopInfo(RequestContext requestHandler, EmptyMessage request,
                                                                   RequestResult<ResponseCashShopInfoMessage> result) {
    return ServeStored(requestHandler, result,
                       [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashShopInfoMessage>> {
                           // The cash is read from the database and not from the character, whose
                           // figure may be behind after a change made elsewhere.
                           const auto cash = co_await Database().GetCashAsync({.UserId = character->UserId()});
                           if (!cash.IsDone()) {
                               co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                           }
                           // The character may have left during the read. The answer is still made
                           // from the response, so only the refresh is skipped.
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
                           // Works as the cash-shop request does, but answers with the ids of the
                           // cash packages.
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
            if (!co_await TradeSettled(character)) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            // This first check gives a quick refusal, and tells which currency is paid and the
            // amount for the log. Its result is not what gets granted: both branches below fill a
            // new CashShopPurchase when their write is built.
            CashShopPurchase purchase;
            if (const UITextKeys refusal = CheckCashShopPurchase(*character, request, maxPurchaseAmount, purchase);
                refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            // Copied to a local so that the functions handed to the write carry the value and need
            // not reach back to this handler.
            const int32_t maxAmount = maxPurchaseAmount;
            const std::string userId = character->UserId();
            // What the live character was given, once it was.
            auto response = std::make_shared<std::optional<ResponseCashShopBuyMessage>>();
            // The two currencies need different writes: cash belongs to the account and is changed
            // beside the character, while gold is part of the character itself.
            if (purchase.paysCash) {
                // Checked again at its turn, on the character as it then is: what was queued before it, or came to
                // the bag meanwhile, may leave no room for the goods.
                const UITextKeys refusal = co_await PayWithCash(
                    SessionOf(*character),
                    fmt::format("buy {} of cash-shop offer {} for user \"{}\"", purchase.amount, request.dataId,
                                userId),
                    userId,
                    [request, maxAmount,
                     response](IPlayerCharacterData& receiver) -> std::variant<int32_t, UITextKeys> {
                        // Worked out anew on the copy, so the price returned below belongs to the
                        // same check as the goods granted.
                        CashShopPurchase again;
                        if (const UITextKeys refusal = CheckCashShopPurchase(receiver, request, maxAmount, again);
                            refusal != UITextKeys::NONE) {
                            return refusal;
                        }
                        *response = GrantCashShopPurchase(receiver, again);
                        return again.price;
                    });
                // The response was already filled when the goods were granted to the copy, before
                // the write was stored. Returning here on a refusal is what keeps it from being
                // sent for a purchase that was not made.
                if (refusal != UITextKeys::NONE) {
                    co_return refusal;
                }
            } else {
                // The price in gold and the goods are both the character's: one save of it holds them together.
                auto granted = std::make_shared<std::optional<ResponseCashShopBuyMessage>>();
                const auto bought = co_await Store<UpdateCharacterReq, CharacterResp>(
                    SessionOf(*character),
                    fmt::format("buy {} of cash-shop offer {} for character {}", purchase.amount, request.dataId,
                                LoggedCharacter(character->CharacterName(), character->Id())),
                    [request, maxAmount, granted](const IPlayerCharacterData& now, CharacterFence fence)
                        -> std::variant<UpdateCharacterReq, UITextKeys> {
                        CashShopPurchase again;
                        if (const UITextKeys refusal = CheckCashShopPurchase(now, request, maxAmount, again);
                            refusal != UITextKeys::NONE) {
                            return refusal;
                        }
                        // Price and goods go onto the same copy: from 500 gold and a price of 120
                        // the copy keeps 380 and holds the goods. The resulting difference is what
                        // the live character is given later.
                        PlayerCharacterDataPtr copy = CopyOf(now);
                        copy->SetGold(copy->Gold() - again.price);
                        *granted = GrantCashShopPurchase(*copy, again);
                        return UpdateCharacterReq{.CharacterData = copy, .Fence = fence, .OpId = OperationId::Make()};
                    },
                    &IDatabaseClient::UpdateCharacterAsync,
                    [granted, response](IPlayerCharacterData& live, const CharacterResp&,
                                        const HoldingsChange& change) {
                        // The response is handed over only here, with the goods, so in this branch
                        // an empty response means that no live character received them.
                        change.ApplyTo(live);
                        *response = *granted;
                    });
                if (bought.refusal != UITextKeys::NONE) {
                    co_return bought.refusal;
                }
                if (!bought.IsDone()) {
                    co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                                 UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD);
                }
            }
            // The write is done by now, but there was no live character left to give the goods to.
            // The purchase stays stored; only the answer says that the player is gone.
            if (!*response) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            co_return **response;
        });
}

Task<> MMOServerCashShopMessageHandlers::HandleRequestCashPackageBuyValidation(
    RequestContext requestHandler, RequestCashPackageBuyValidationMessage request,
    RequestResult<ResponseCashPackageBuyValidationMessage> result) {
    return ServeStored(
        requestHandler, result,
        [request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseCashPackageBuyValidationMessage>> {
            // The id comes from the client, so it may name no package at all.
            const CashPackage* package = ValueOr(GameInstance::CashPackages, request.dataId);
            if (!package) {
                co_return UITextKeys::UI_ERROR_CASH_PACKAGE_NOT_FOUND;
            }
            // A map server sells cash only against a receipt that the game has a way to check.
            const std::shared_ptr<ICashPackageReceiptValidator> validator = _receiptValidator;
            // The shared pointer was copied to a local, which keeps the validator alive through
            // the wait below even if SetReceiptValidator installs another meanwhile.
            if (!validator) {
                co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
            }
            // Taken before the wait for the validator, after which the character may no longer be
            // there to ask.
            const std::string userId = character->UserId();
            if (!co_await validator->ValidateReceipt(userId, *package, request.platform, request.receipt)) {
                co_return UITextKeys::UI_ERROR_INVALID_DATA;
            }
            // Must come after the validation and before SessionOf, which needs the character.
            // Nothing has been credited when this refuses.
            if (!character) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            // Paid for already, so the credit waits for the database however long it takes, and is made once.
            const int32_t amount = package->cashAmount;
            const auto credited = co_await Store<ChangeCashReq, CashResp>(
                SessionOf(*character), fmt::format("credit {} cash to user \"{}\"", amount, userId),
                [userId, amount](const IPlayerCharacterData&,
                                 CharacterFence) -> std::variant<ChangeCashReq, UITextKeys> {
                    // No snapshot of the character goes with this write, as a credit changes only
                    // the account's cash. For the same reason the character passed in is not
                    // looked at and there is nothing to refuse.
                    return ChangeCashReq{.UserId = userId, .ChangeAmount = amount, .OpId = OperationId::Make()};
                },
                &IDatabaseClient::ChangeCashAsync,
                [](IPlayerCharacterData& live, const CashResp& response, const HoldingsChange&) {
                    // Only the cash is set; the holdings change is ignored because the character
                    // gains no items or gold here.
                    live.SetUserCash(response.Cash);
                });
            if (credited.refusal != UITextKeys::NONE) {
                co_return credited.refusal;
            }
            if (!credited.IsDone()) {
                co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                             UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
            }
            // Answers with the account's whole cash after the credit, not the package's amount:
            // 200 cash and a package of 500 give 700 if nothing else changed it.
            co_return ResponseCashPackageBuyValidationMessage{.dataId = request.dataId, .cash = credited.response.Cash};
        });
}

} // namespace Orvane::MMO
