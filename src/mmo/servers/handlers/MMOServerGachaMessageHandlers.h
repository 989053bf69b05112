#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerGachaMessageHandlers.h"

namespace Orvane::MMO {

/// Opens gacha boxes for the account's stored cash, on a map server: the price is taken first, then the prizes are
/// given and the character is saved.
class MMOServerGachaMessageHandlers : public MMOServerRequestHandlers, public IServerGachaMessageHandlers {
public:
    ORVANE_GACHA_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane::MMO
