#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerBankMessageHandlers.h"

namespace Orvane {

/// Moves gold between a character and its user's or its guild's bank.
class LanRpgServerBankMessageHandlers : public RequestServer, public IServerBankMessageHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
