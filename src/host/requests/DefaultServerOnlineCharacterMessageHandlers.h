#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerOnlineCharacterMessageHandlers.h"

namespace Orvane {

/// Shows any player what another is wearing.
class DefaultServerOnlineCharacterMessageHandlers : public RequestServer, public IServerOnlineCharacterMessageHandlers {
public:
    ORVANE_ONLINE_CHARACTER_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
