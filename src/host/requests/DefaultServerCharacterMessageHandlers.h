#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerCharacterMessageHandlers.h"

namespace Orvane {

/// Spends a character's points, respawns it and changes its profile.
class DefaultServerCharacterMessageHandlers : public RequestServer, public IServerCharacterMessageHandlers {
public:
    ORVANE_CHARACTER_REQUESTS(ORVANE_OVERRIDE_HANDLER)
    ORVANE_PROFILE_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
