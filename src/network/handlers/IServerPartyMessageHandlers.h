#pragma once

#include "network/requests/PartyMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the party requests. Each handler answers exactly once, now or on a later frame.
class IServerPartyMessageHandlers {
public:
    virtual ~IServerPartyMessageHandlers() = default;

    ORVANE_PARTY_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
