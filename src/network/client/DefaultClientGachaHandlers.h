#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientGachaHandlers.h"

namespace Orvane {

/// Puts the gacha requests on the network as they are.
class DefaultClientGachaHandlers : public ClientSender, public IClientGachaHandlers {
public:
    ORVANE_GACHA_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
