#pragma once

#include "network/requests/GuildMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the guild requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientGuildHandlers {
public:
    virtual ~IClientGuildHandlers() = default;

    ORVANE_GUILD_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
