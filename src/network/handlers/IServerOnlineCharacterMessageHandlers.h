#pragma once

#include "network/requests/OnlineCharacterMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the online-character requests. Each handler answers exactly once, now or on a later frame.
class IServerOnlineCharacterMessageHandlers {
public:
    virtual ~IServerOnlineCharacterMessageHandlers() = default;

    ORVANE_ONLINE_CHARACTER_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
