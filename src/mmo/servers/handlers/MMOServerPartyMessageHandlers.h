#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerPartyMessageHandlers.h"

namespace Orvane::MMO {

/// Founds, changes and ends parties on a map server. Each change passes the host's rule, is stored by the database
/// service, and only then reaches the party registry and the members on this server. Invitations stay on this map
/// server, as the party registry keeps them.
class MMOServerPartyMessageHandlers : public MMOServerRequestHandlers, public IServerPartyMessageHandlers {
public:
    ORVANE_PARTY_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane::MMO
