#pragma once

#include "network/requests/BankMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the bank requests. Each handler answers exactly once, now or on a later frame.
class IServerBankMessageHandlers {
public:
    virtual ~IServerBankMessageHandlers() = default;

    ORVANE_BANK_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
