#pragma once

#include "network/requests/CashShopMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the cash shop requests. Each handler answers exactly once, now or on a later frame.
class IServerCashShopMessageHandlers {
public:
    virtual ~IServerCashShopMessageHandlers() = default;

    ORVANE_CASH_SHOP_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
