#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerGuildMessageHandlers.h"

namespace Orvane {

/// Founds, changes and ends a host's guilds. A host has no search for guilds and no requests to join one.
class LanRpgServerGuildMessageHandlers : public RequestServer, public IServerGuildMessageHandlers {
public:
    /// The last guild id given out, which the host keeps with its guilds so that it never gives one twice.
    static inline int32_t Id = 0;

    ORVANE_GUILD_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
