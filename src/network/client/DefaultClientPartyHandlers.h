#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientPartyHandlers.h"

namespace Orvane {

/// Puts the party requests on the network as they are.
class DefaultClientPartyHandlers : public ClientSender, public IClientPartyHandlers {
public:
    ORVANE_PARTY_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
