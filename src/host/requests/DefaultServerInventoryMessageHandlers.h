#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerInventoryMessageHandlers.h"

namespace Orvane {

/// Applies the item rules to the sender's character, when it is free to handle items.
class DefaultServerInventoryMessageHandlers : public RequestServer, public IServerInventoryMessageHandlers {
public:
    ORVANE_INVENTORY_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
