#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"

#include "core/GenericUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

#include <algorithm>
#include <limits>

namespace Orvane::MMO {
namespace {

CodeAnswer CodeOf(UITextKeys key) {
    if (key == UITextKeys::NONE) {
        return Done();
    }
    return key;
}

constexpr std::string_view MAIL_TAG = "Mail";
/// The answer to a send or a claim whose outcome cannot be told because this server has no database: the player
/// learns that it may or may not have been done, not that it failed.
constexpr UITextKeys MAIL_UNSETTLED = UITextKeys::UI_ERROR_REQUEST_TIMEOUT;

/// Sends the request again, a while apart, for as long as its outcome is unknown: only for a request that the service
/// does once however often it comes. While the service is out of reach nothing is sent, so that a request never sent
/// is not taken for a refusal. Ends still unknown only when this server has no database.
template <class Reply, class Send>
Task<Reply> UntilKnown(Reply reply, Send send) {
    double pause = 1;
    while (reply.IsUnknown()) {
        co_await Engine::UnscaledDelay(pause);
        pause = std::min(pause * 2, MMOServerRequestHandlers::MAX_RETRY_PAUSE_SECONDS);
        const DatabaseClientRef database = MMOServerRequestHandlers::Database();
        if (!database) {
            co_return reply;
        }
        if (database.IsReachable()) {
            reply = co_await send(database);
        }
    }
    co_return reply;
}

} // namespace

Task<UITextKeys> MMOServerMailMessageHandlers::ClaimMailItems(std::string mailId,
                                                              Ref<IPlayerCharacterData> playerCharacter) {
    const DatabaseClientRef database = Database();
    const std::string userId = playerCharacter->UserId();
    const auto read = co_await database.GetMailAsync({.MailId = mailId, .UserId = userId});
    if (!read.IsDone()) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    if (!playerCharacter) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    const Mail& mail = read.Response.Mail;
    if (mail.id.empty() || mail.isDelete || !mail.HaveItemsToClaim()) {
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED;
    }
    if (mail.isClaim) {
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED;
    }
    if (!mail.items.empty() &&
        IncreasingItemsWillOverwhelming(*playerCharacter, std::span<const CharacterItemPtr>(mail.items))) {
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING;
    }
    if (mail.gold > 0 && playerCharacter->Gold() > std::numeric_limits<int32_t>::max() - mail.gold) {
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING;
    }
    // The service marks it claimed in one conditional write: of two claims, only one gets the mail back.
    // Claimed again, it is claimed under the same id: the service answers as it did the first time.
    const UpdateClaimMailItemsStateReq claim{.MailId = mailId, .UserId = userId, .OpId = OperationId::Make()};
    auto claimed = co_await database.UpdateClaimMailItemsStateAsync(claim);
    // A claim whose outcome is unknown may have marked the mail claimed, or may still do so: it is claimed again until
    // the service tells. The mail was not claimed when read, and the character's claims go one at a time through this
    // server, so a mail found claimed by then was claimed by this request.
    const bool isInDoubt = claimed.IsUnknown();
    if (isInDoubt) {
        claimed = co_await UntilKnown(std::move(claimed), [&](const DatabaseClientRef& again) {
            return again.UpdateClaimMailItemsStateAsync(claim);
        });
        if (claimed.IsDone() && claimed.Response.Error == UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED) {
            claimed.Response.Error = UITextKeys::NONE;
        }
    }
    if (claimed.IsUnknown()) {
        // The mail may be marked claimed: its contents are not given on a guess.
        Engine::Log::Warning(MAIL_TAG, "A claim of mail {} of user {} went unanswered: nothing is given", mailId,
                             userId);
        co_return MAIL_UNSETTLED;
    }
    if (!claimed.IsDone()) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    if (claimed.Response.Error != UITextKeys::NONE) {
        co_return claimed.Response.Error;
    }
    const Mail& granted = claimed.Response.Mail;
    if (granted.cash != 0) {
        const auto cash = co_await database.ChangeCashAsync(
            {.UserId = userId, .ChangeAmount = granted.cash, .OpId = OperationId::Make()});
        if (playerCharacter && cash.IsDone()) {
            playerCharacter->SetUserCash(cash.Response.Cash);
        }
    }
    if (!playerCharacter) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    playerCharacter->SetGold(GenericUtils::Increase(playerCharacter->Gold(), granted.gold));
    if (!granted.currencies.empty()) {
        IncreaseCurrencies(*playerCharacter, std::span<const CharacterCurrencyPtr>(granted.currencies));
    }
    if (!granted.items.empty()) {
        IncreaseItems(*playerCharacter, std::span<const CharacterItemPtr>(granted.items));
        FillEmptySlots(*playerCharacter);
    }
    // Once claimed, a failed save can lose the mail's contents but never give them twice.
    (void)co_await SaveCharacter(*playerCharacter);
    co_return UITextKeys::NONE;
}

Task<UITextKeys> MMOServerMailMessageHandlers::DeleteMail(std::string mailId, std::string userId) {
    const auto deleted = co_await Database().UpdateDeleteMailStateAsync(
        {.MailId = mailId, .UserId = userId, .OpId = OperationId::Make()});
    co_return !deleted.IsDone() ? UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR : deleted.Response.Error;
}

Task<> MMOServerMailMessageHandlers::HandleRequestMailList(RequestContext requestHandler,
                                                           RequestMailListMessage request,
                                                           RequestResult<ResponseMailListMessage> result) {
    co_await NextFrame();
    IPlayerCharacterData* character = Users().TryGetPlayerCharacter(requestHandler.connectionId);
    ResponseMailListMessage response{.onlyNewMails = request.onlyNewMails};
    if (!character || !Database()) {
        result(AckResponseCode::Error, response);
        co_return;
    }
    const auto list =
        co_await Database().MailListAsync({.UserId = character->UserId(), .OnlyNewMails = request.onlyNewMails});
    if (!list.IsDone()) {
        result(AckResponseCode::Error, response);
        co_return;
    }
    response.mails = list.Response.List;
    result(AckResponseCode::Success, response);
}

Task<> MMOServerMailMessageHandlers::HandleRequestReadMail(RequestContext requestHandler,
                                                           RequestReadMailMessage request,
                                                           RequestResult<ResponseReadMailMessage> result) {
    return ServeRead(requestHandler, result,
                     [id = request.id](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseReadMailMessage>> {
                         const auto read = co_await Database().UpdateReadMailStateAsync(
                             {.MailId = id, .UserId = character->UserId(), .OpId = OperationId::Make()});
                         if (!read.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         if (read.Response.Error != UITextKeys::NONE) {
                             co_return read.Response.Error;
                         }
                         co_return ResponseReadMailMessage{.mail = read.Response.Mail};
                     });
}

Task<> MMOServerMailMessageHandlers::HandleRequestClaimMailItems(RequestContext requestHandler,
                                                                 RequestClaimMailItemsMessage request,
                                                                 RequestResult<ResponseClaimMailItemsMessage> result) {
    return ServeStored(requestHandler, result,
                       [this, id = request.id](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
                           co_return CodeOf(co_await ClaimMailItems(id, character));
                       });
}

Task<> MMOServerMailMessageHandlers::HandleRequestDeleteMail(RequestContext requestHandler,
                                                             RequestDeleteMailMessage request,
                                                             RequestResult<ResponseDeleteMailMessage> result) {
    return ServeStored(requestHandler, result,
                       [this, id = request.id](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
                           co_return CodeOf(co_await DeleteMail(id, character->UserId()));
                       });
}

Task<> MMOServerMailMessageHandlers::HandleRequestSendMail(RequestContext requestHandler,
                                                           RequestSendMailMessage request,
                                                           RequestResult<ResponseSendMailMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const DatabaseClientRef database = Database();
        if (request.gold < 0) {
            co_return UITextKeys::UI_ERROR_INVALID_DATA;
        }
        if (character->Gold() < request.gold) {
            co_return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
        }
        const auto receiver = co_await database.GetUserIdByCharacterNameAsync({.CharacterName = request.receiverName});
        if (!receiver.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        if (receiver.Response.UserId.empty()) {
            co_return UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER;
        }
        if (!character) {
            co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
        }
        if (character->Gold() < request.gold) {
            co_return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
        }
        Mail mail;
        mail.senderId = character->UserId();
        mail.senderName = character->CharacterName();
        mail.receiverId = receiver.Response.UserId;
        mail.title = request.title;
        mail.content = request.content;
        mail.gold = request.gold;
        // Sent again under the same id, the mail is stored once.
        mail.id = GenericUtils::GetUniqueId();
        // The gold leaves the sender, and that is stored, before the mail carries it.
        if (request.gold > 0) {
            character->SetGold(character->Gold() - request.gold);
            if (!co_await SaveCharacter(*character)) {
                if (character) {
                    character->SetGold(GenericUtils::Increase(character->Gold(), request.gold));
                }
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
        }
        const SendMailReq send{.ReceiverId = mail.receiverId, .Mail = mail, .OpId = OperationId::Make()};
        const auto sent = co_await database.SendMailAsync(send);
        UITextKeys code = !sent.IsDone() ? UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED : sent.Response.Error;
        if (sent.IsUnknown() && request.gold > 0) {
            // Giving the gold back now could make it twice, and keeping it could lose it: the mail is sent again until
            // the service tells, which stores it once whether or not the first send came through.
            const auto again =
                co_await UntilKnown(sent, [&](const DatabaseClientRef& client) { return client.SendMailAsync(send); });
            if (again.IsUnknown()) {
                Engine::Log::Warning(
                    MAIL_TAG,
                    "A mail of {} gold from user {} went unanswered, and this server has no database to "
                    "send it again: the gold is not given back",
                    request.gold, mail.senderId);
                co_return MAIL_UNSETTLED;
            }
            code = again.IsDone() ? again.Response.Error : UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED;
            Engine::Log::Warning(
                MAIL_TAG, "A mail of {} gold from user {} went unanswered, and was sent again: {}", request.gold,
                mail.senderId, code == UITextKeys::NONE ? "it is stored" : "it is refused, and the gold is given back");
        }
        if (code != UITextKeys::NONE && request.gold > 0 && character) {
            character->SetGold(GenericUtils::Increase(character->Gold(), request.gold));
            (void)co_await SaveCharacter(*character);
        }
        co_return CodeOf(code);
    });
}

Task<>
MMOServerMailMessageHandlers::HandleRequestMailNotification(RequestContext requestHandler, RequestRecordOf<> request,
                                                            RequestResult<ResponseMailNotificationMessage> result) {
    return ServeRead(
        requestHandler, result,
        [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseMailNotificationMessage>> {
            const auto count = co_await Database().GetMailNotificationAsync({.UserId = character->UserId()});
            if (!count.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            co_return ResponseMailNotificationMessage{.notificationCount = count.Response.NotificationCount};
        });
}

Task<>
MMOServerMailMessageHandlers::HandleRequestClaimAllMailsItems(RequestContext requestHandler, RequestRecordOf<> request,
                                                              RequestResult<ResponseClaimAllMailsItemsMessage> result) {
    return ServeStored(requestHandler, result, [this](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto list = co_await Database().MailListAsync({.UserId = character->UserId()});
        if (!list.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        for (const MailListEntry& entry : list.Response.List) {
            if (!character) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            if (!entry.isClaim) {
                // A mail that holds nothing, or that no longer fits, stays for later.
                (void)co_await ClaimMailItems(entry.id, character);
            }
        }
        co_return Done();
    });
}

Task<> MMOServerMailMessageHandlers::HandleRequestDeleteAllMails(RequestContext requestHandler,
                                                                 RequestRecordOf<> request,
                                                                 RequestResult<ResponseDeleteAllMailsMessage> result) {
    return ServeStored(requestHandler, result, [this](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const std::string userId = character->UserId();
        const auto list = co_await Database().MailListAsync({.UserId = userId});
        if (!list.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        for (const MailListEntry& entry : list.Response.List) {
            // Mails with contents still to claim are kept.
            (void)co_await DeleteMail(entry.id, userId);
        }
        co_return Done();
    });
}

Task<bool> MMOServerMailHandlers::SendMail(Mail mail) {
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!database || mail.receiverId.empty()) {
        co_return false;
    }
    const std::string receiverId = mail.receiverId;
    const auto sent = co_await database.SendMailAsync(
        {.ReceiverId = receiverId, .Mail = std::move(mail), .OpId = OperationId::Make()});
    co_return sent.IsDone() && sent.Response.Error == UITextKeys::NONE;
}

} // namespace Orvane::MMO
