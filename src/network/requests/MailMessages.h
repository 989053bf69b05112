#pragma once

#include "network/requests/CommonMessages.h"
#include "records/shared/Mail.h"

namespace Orvane {

/// Asks for the inbox, or only for what is unread in it.
struct RequestMailListMessage : Engine::WireRecord<RequestMailListMessage> {
    bool onlyNewMails = false;

    void Transfer(auto& wire) { wire.Value(onlyNewMails); }
};

/// The inbox. Unlike other responses it has no code.
struct ResponseMailListMessage : Engine::WireRecord<ResponseMailListMessage> {
    bool onlyNewMails = false;
    std::vector<MailListEntry> mails;

    void Transfer(auto& wire) { wire.Values(onlyNewMails, mails); }
};

/// A request about one mail.
struct MailIdRequest : Engine::WireRecord<MailIdRequest> {
    std::string id;

    void Transfer(auto& wire) { wire.Value(id); }
};

/// One mail, whole.
struct ResponseReadMailMessage : Engine::WireRecord<ResponseReadMailMessage> {
    UITextKeys message = UITextKeys::NONE;
    Mail mail;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(mail);
        }
    }
};

/// Sends a mail, with gold attached.
struct RequestSendMailMessage : Engine::WireRecord<RequestSendMailMessage> {
    std::string receiverName;
    std::string title;
    std::string content;
    int32_t gold = 0;

    void Transfer(auto& wire) {
        wire.Values(receiverName, title, content);
        wire.Fixed(gold);
    }
};

using RequestReadMailMessage = MailIdRequest;
using RequestClaimMailItemsMessage = MailIdRequest;
using RequestDeleteMailMessage = MailIdRequest;

using ResponseMailNotificationMessage = NotificationCountResponse;
using ResponseClaimMailItemsMessage = CodeResponse;
using ResponseDeleteMailMessage = CodeResponse;
using ResponseSendMailMessage = CodeResponse;
using ResponseClaimAllMailsItemsMessage = CodeResponse;
using ResponseDeleteAllMailsMessage = CodeResponse;

} // namespace Orvane
