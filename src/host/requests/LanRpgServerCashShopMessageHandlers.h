#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerCashShopMessageHandlers.h"

namespace Orvane {

/// Sells the cash shop's offers. A host has no store behind it, and grants a package of cash for the asking.
class LanRpgServerCashShopMessageHandlers : public RequestServer, public IServerCashShopMessageHandlers {
public:
    /// How many units of an offer one request may buy.
    int32_t maxPurchaseAmount = 999;

    static void Describe(TypeBuilder<LanRpgServerCashShopMessageHandlers>& type);

    ORVANE_CASH_SHOP_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
