#pragma once

#include "network/requests/BankMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the bank requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientBankHandlers {
public:
    virtual ~IClientBankHandlers() = default;

    ORVANE_BANK_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
