#pragma once

#include "network/requests/InventoryMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the inventory requests. Each handler answers exactly once, now or on a later frame.
class IServerInventoryMessageHandlers {
public:
    virtual ~IServerInventoryMessageHandlers() = default;

    ORVANE_INVENTORY_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
