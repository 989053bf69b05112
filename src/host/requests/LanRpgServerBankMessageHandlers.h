#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerBankMessageHandlers.h"

namespace Orvane {

/// Why a deposit (from the gold carried) or a withdrawal (from the bank) of this much gold is refused when the source
/// holds `source`; NONE when it may go ahead.
UITextKeys BankTransferRefusal(bool isDeposit, int32_t source, int32_t gold);

/// Moves gold between a character and its user's or its guild's bank.
class LanRpgServerBankMessageHandlers : public RequestServer, public IServerBankMessageHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
