#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/CashShopMessages.h"

/// Hands the answers to cash shop requests to every screen that listens.
namespace Orvane::ClientCashShopActions {

ORVANE_CASH_SHOP_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientCashShopActions
