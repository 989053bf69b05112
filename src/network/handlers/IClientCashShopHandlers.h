#pragma once

#include "network/requests/CashShopMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the cash shop requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientCashShopHandlers {
public:
    virtual ~IClientCashShopHandlers() = default;

    ORVANE_CASH_SHOP_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
