#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientMailHandlers.h"

namespace Orvane {

/// Puts the mail requests on the network as they are.
class DefaultClientMailHandlers : public ClientSender, public IClientMailHandlers {
public:
    ORVANE_MAIL_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
