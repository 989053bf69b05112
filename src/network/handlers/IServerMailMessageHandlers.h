#pragma once

#include "network/requests/MailMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the mail requests. Each handler answers exactly once, now or on a later frame.
class IServerMailMessageHandlers {
public:
    virtual ~IServerMailMessageHandlers() = default;

    ORVANE_MAIL_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
