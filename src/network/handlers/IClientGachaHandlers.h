#pragma once

#include "network/requests/GachaMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the gacha requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientGachaHandlers {
public:
    virtual ~IClientGachaHandlers() = default;

    ORVANE_GACHA_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
