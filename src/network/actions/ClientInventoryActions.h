#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/InventoryMessages.h"

/// Hands the answers to inventory requests to every screen that listens.
namespace Orvane::ClientInventoryActions {

ORVANE_INVENTORY_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientInventoryActions
