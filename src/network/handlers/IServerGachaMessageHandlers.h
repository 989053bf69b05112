#pragma once

#include "network/requests/GachaMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the gacha requests. Each handler answers exactly once, now or on a later frame.
class IServerGachaMessageHandlers {
public:
    virtual ~IServerGachaMessageHandlers() = default;

    ORVANE_GACHA_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
