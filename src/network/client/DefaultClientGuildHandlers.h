#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientGuildHandlers.h"

namespace Orvane {

/// Puts the guild requests on the network as they are.
class DefaultClientGuildHandlers : public ClientSender, public IClientGuildHandlers {
public:
    ORVANE_GUILD_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
