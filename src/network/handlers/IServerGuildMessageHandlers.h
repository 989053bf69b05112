#pragma once

#include "network/requests/GuildMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the guild requests. Each handler answers exactly once, now or on a later frame.
class IServerGuildMessageHandlers {
public:
    virtual ~IServerGuildMessageHandlers() = default;

    ORVANE_GUILD_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
