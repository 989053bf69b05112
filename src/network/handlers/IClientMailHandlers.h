#pragma once

#include "network/requests/MailMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the mail requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientMailHandlers {
public:
    virtual ~IClientMailHandlers() = default;

    ORVANE_MAIL_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
