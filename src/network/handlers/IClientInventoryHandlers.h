#pragma once

#include "network/requests/InventoryMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the inventory requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientInventoryHandlers {
public:
    virtual ~IClientInventoryHandlers() = default;

    ORVANE_INVENTORY_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
