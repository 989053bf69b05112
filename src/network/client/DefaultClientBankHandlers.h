#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientBankHandlers.h"

namespace Orvane {

/// Puts the bank requests on the network as they are.
class DefaultClientBankHandlers : public ClientSender, public IClientBankHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
