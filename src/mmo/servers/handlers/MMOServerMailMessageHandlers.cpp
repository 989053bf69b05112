#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"

#include "core/GenericUtils.h"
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

/// Gives the character what the mail holds.
void Grant(IPlayerCharacterData& character, const Mail& mail) {
    character.SetGold(GenericUtils::Increase(character.Gold(), mail.gold));
    if (!mail.currencies.empty()) {
        IncreaseCurrencies(character, std::span<const CharacterCurrencyPtr>(mail.currencies));
    }
    if (!mail.items.empty()) {
        IncreaseItems(character, std::span<const CharacterItemPtr>(mail.items));
        FillEmptySlots(character);
    }
}

/// Sends the mail, and keeps the answer of the service when it was done.
Task<DatabaseOutcome> SentKeeping(IDatabaseClient& database, SendMailReq request, std::shared_ptr<UITextKeys> answer) {
    const auto sent = co_await database.SendMailAsync(std::move(request));
    if (sent.IsDone()) {
        *answer = sent.Response.Error;
    }
    co_return sent.Outcome;
}

/// Why the character cannot take what the mail holds; NONE when it can.
UITextKeys ClaimRefusal(const IPlayerCharacterData& character, const Mail& mail) {
    if (!mail.items.empty() &&
        IncreasingItemsWillOverwhelming(character, std::span<const CharacterItemPtr>(mail.items))) {
        return UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING;
    }
    if (mail.gold > 0 && character.Gold() > std::numeric_limits<int32_t>::max() - mail.gold) {
        return UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING;
    }
    if (mail.cash > 0 && character.UserCash() > std::numeric_limits<int32_t>::max() - mail.cash) {
        return UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING;
    }
    return UITextKeys::NONE;
}

} // namespace

Task<UITextKeys> MMOServerMailMessageHandlers::ClaimMailItems(std::string mailId,
                                                              Ref<IPlayerCharacterData> playerCharacter) {
    return ClaimMailItems(std::move(mailId), playerCharacter, nullptr);
}

Task<UITextKeys> MMOServerMailMessageHandlers::ClaimMailItems(std::string mailId,
                                                              Ref<IPlayerCharacterData> playerCharacter,
                                                              bool* holdsNothing) {
    const DatabaseClientRef database = Database();
    const std::string userId = playerCharacter->UserId();
    const auto read = co_await database.GetMailAsync({.MailId = mailId, .UserId = userId});
    if (!read.IsDone()) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    if (!playerCharacter) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    const Mail mail = read.Response.Mail;
    if (mail.id.empty() || mail.isDelete || !mail.HaveItemsToClaim()) {
        if (holdsNothing) {
            *holdsNothing = true;
        }
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED;
    }
    if (mail.isClaim) {
        co_return UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED;
    }
    if (const UITextKeys refusal = ClaimRefusal(*playerCharacter, mail); refusal != UITextKeys::NONE) {
        co_return refusal;
    }
    // The service marks it claimed in one conditional write, with the character as the mail leaves it and the mail's
    // cash given to the account: of two claims only one gets the mail, and the mail is given once, whole, whether or
    // not its answer is lost on the way.
    const auto claimed = co_await Store<UpdateClaimMailItemsStateReq, UpdateClaimMailItemsStateResp>(
        SessionOf(*playerCharacter), fmt::format("claim mail \"{}\" of user \"{}\"", mailId, userId),
        [mailId, userId, mail](const IPlayerCharacterData& now,
                               CharacterFence fence) -> std::variant<UpdateClaimMailItemsStateReq, UITextKeys> {
            if (const UITextKeys refusal = ClaimRefusal(now, mail); refusal != UITextKeys::NONE) {
                return refusal;
            }
            PlayerCharacterDataPtr copy = CopyOf(now);
            Grant(*copy, mail);
            return UpdateClaimMailItemsStateReq{.MailId = mailId,
                                                .UserId = userId,
                                                .OpId = OperationId::Make(),
                                                .Snapshot = {.CharacterData = copy, .Fence = fence}};
        },
        &IDatabaseClient::UpdateClaimMailItemsStateAsync,
        [mail](IPlayerCharacterData& live, const UpdateClaimMailItemsStateResp& response,
               const HoldingsChange& change) {
            if (response.Error == UITextKeys::NONE) {
                // The character is stored as the mail read here left it.
                change.ApplyTo(live);
                // The account's cash is not the character's to store: the claim has added it there already.
                const Mail& claimed = response.Mail.id.empty() ? mail : response.Mail;
                live.SetUserCash(GenericUtils::Increase(live.UserCash(), claimed.cash));
            }
        });
    if (claimed.refusal != UITextKeys::NONE) {
        co_return claimed.refusal;
    }
    if (!claimed.IsDone()) {
        co_return co_await RefusalOf(playerCharacter ? SessionOf(*playerCharacter) : nullptr,
                                     UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED);
    }
    // The mail could be claimed when it was read, so the store may have refused the character's snapshot: for a hold
    // that another server took, the player hears that the service is not available.
    if (claimed.response.Error == UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED) {
        CharacterSession* session = playerCharacter ? SessionOf(*playerCharacter) : nullptr;
        if (session) {
            session->CheckHold();
        }
        co_return co_await RefusalOf(session, UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED);
    }
    co_return claimed.response.Error;
}

Task<UITextKeys> MMOServerMailMessageHandlers::DeleteMail(std::string mailId, std::string userId) {
    // Sent again under its id while its outcome is unknown: a deletion that may have been done is not given up.
    const auto deleted = co_await WriteUntilAnswered(
        fmt::format("delete mail \"{}\" of user \"{}\"", mailId, userId),
        UpdateDeleteMailStateReq{.MailId = mailId, .UserId = userId, .OpId = OperationId::Make()},
        &IDatabaseClient::UpdateDeleteMailStateAsync);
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
                         const std::string userId = character->UserId();
                         const auto read = co_await WriteUntilAnswered(
                             fmt::format("mark mail \"{}\" of user \"{}\" read", id, userId),
                             UpdateReadMailStateReq{.MailId = id, .UserId = userId, .OpId = OperationId::Make()},
                             &IDatabaseClient::UpdateReadMailStateAsync);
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
        if (request.gold > 0 && !co_await TradeSettled(character)) {
            co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
        }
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
        mail.id = GenericUtils::GetUniqueId();
        // The mail and the sender without its gold are stored in one write.
        const int32_t gold = request.gold;
        const auto sent = co_await Store<SendMailReq, SendMailResp>(
            SessionOf(*character), fmt::format("send a mail of {} gold from user \"{}\"", gold, mail.senderId),
            [mail, gold](const IPlayerCharacterData& now,
                         CharacterFence fence) -> std::variant<SendMailReq, UITextKeys> {
                if (now.Gold() < gold) {
                    return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
                }
                SendMailReq send{.ReceiverId = mail.receiverId, .Mail = mail, .OpId = OperationId::Make()};
                if (gold > 0) {
                    PlayerCharacterDataPtr copy = CopyOf(now);
                    copy->SetGold(now.Gold() - gold);
                    send.Snapshot = {.CharacterData = copy, .Fence = fence};
                }
                return send;
            },
            &IDatabaseClient::SendMailAsync,
            [](IPlayerCharacterData& live, const SendMailResp& response, const HoldingsChange& change) {
                if (response.Error == UITextKeys::NONE) {
                    change.ApplyTo(live);
                }
            });
        if (sent.refusal != UITextKeys::NONE) {
            co_return sent.refusal;
        }
        if (!sent.IsDone()) {
            co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                         UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED);
        }
        // A mail that takes gold is refused so when the store refuses the sender's snapshot: for a hold that another
        // server took, the player hears that the service is not available.
        if (sent.response.Error == UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED && gold > 0) {
            CharacterSession* session = character ? SessionOf(*character) : nullptr;
            if (session) {
                session->CheckHold();
            }
            co_return co_await RefusalOf(session, UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED);
        }
        co_return CodeOf(sent.response.Error);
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
        // The answer tells the first mail that could not be claimed, and why; the others are claimed all the same.
        UITextKeys outcome = UITextKeys::NONE;
        for (const MailListEntry& entry : list.Response.List) {
            if (!character) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            if (entry.isClaim) {
                continue;
            }
            bool holdsNothing = false;
            const UITextKeys claimed = co_await ClaimMailItems(entry.id, character, &holdsNothing);
            // A mail that holds nothing has nothing to claim, and one claimed meanwhile by another of the account's
            // characters is claimed.
            if (claimed == UITextKeys::NONE || holdsNothing ||
                claimed == UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED) {
                continue;
            }
            // A mail that does not fit, or that the store refuses, stays for later, and the next may still be claimed;
            // a character that has gone or a service that cannot store now ends the claim.
            if (claimed != UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING &&
                claimed != UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED) {
                co_return claimed;
            }
            if (outcome == UITextKeys::NONE) {
                outcome = claimed;
            }
        }
        co_return CodeOf(outcome);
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
        UITextKeys outcome = UITextKeys::NONE;
        for (const MailListEntry& entry : list.Response.List) {
            const UITextKeys deleted = co_await DeleteMail(entry.id, userId);
            if (deleted == UITextKeys::NONE) {
                continue;
            }
            // A mail with contents still to claim is kept, and the answer says that not every mail went; a deletion
            // that the service could not make ends the run.
            if (deleted != UITextKeys::UI_ERROR_MAIL_DELETE_NOT_ALLOWED) {
                co_return deleted;
            }
            outcome = deleted;
        }
        co_return CodeOf(outcome);
    });
}

Task<bool> MMOServerMailHandlers::SendMail(Mail mail) {
    if (mail.receiverId.empty()) {
        co_return false;
    }
    // A mail of the server's own, a reward say, is sent again as it is while its outcome is unknown: under one id, one
    // that landed is not sent twice, and one that may have landed is not given up.
    const std::string receiverId = mail.receiverId;
    auto answer = std::make_shared<UITextKeys>(UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED);
    const DatabaseOutcome outcome = co_await SendUntilAnswered(
        &MMOServerRequestHandlers::Database,
        [request = SendMailReq{.ReceiverId = receiverId, .Mail = std::move(mail), .OpId = OperationId::Make()},
         answer](IDatabaseClient& database) { return SentKeeping(database, request, answer); },
        fmt::format("send a mail to user {}", receiverId));
    co_return outcome == DatabaseOutcome::Done && *answer == UITextKeys::NONE;
}

} // namespace Orvane::MMO
