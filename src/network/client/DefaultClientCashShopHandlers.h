#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientCashShopHandlers.h"

namespace Orvane {

/// Puts the cash shop requests on the network as they are.
class DefaultClientCashShopHandlers : public ClientSender, public IClientCashShopHandlers {
public:
    ORVANE_CASH_SHOP_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
