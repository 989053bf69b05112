#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientInventoryHandlers.h"

namespace Orvane {

/// Puts the inventory requests on the network as they are.
class DefaultClientInventoryHandlers : public ClientSender, public IClientInventoryHandlers {
public:
    ORVANE_INVENTORY_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
