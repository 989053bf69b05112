#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerGachaMessageHandlers.h"

namespace Orvane {

/// Opens gacha boxes for cash.
class LanRpgServerGachaMessageHandlers : public RequestServer, public IServerGachaMessageHandlers {
public:
    ORVANE_GACHA_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
