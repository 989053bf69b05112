#pragma once

#include "network/requests/PartyMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the party requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientPartyHandlers {
public:
    virtual ~IClientPartyHandlers() = default;

    ORVANE_PARTY_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
