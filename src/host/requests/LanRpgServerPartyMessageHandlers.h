#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerPartyMessageHandlers.h"

namespace Orvane {

/// Founds, changes and ends a host's parties.
class LanRpgServerPartyMessageHandlers : public RequestServer, public IServerPartyMessageHandlers {
public:
    /// The last party id given out. It counts on from one game to the next.
    static inline int32_t Id = 0;

    ORVANE_PARTY_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
