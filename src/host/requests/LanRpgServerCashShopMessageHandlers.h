#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerCashShopMessageHandlers.h"

namespace Orvane {

class CashShopItem;

/// A purchase that the rules allow, not yet paid for.
struct CashShopPurchase {
    const CashShopItem* offer = nullptr;
    bool paysCash = true;
    int32_t amount = 0;
    int32_t price = 0;
    std::vector<RewardedItem> items;
};

/// Why the character may not make the purchase, or NONE with the purchase filled in. A server that keeps the balance
/// elsewhere asks it again when it takes the price.
UITextKeys CheckCashShopPurchase(const IPlayerCharacterData& character, const RequestCashShopBuyMessage& request,
                                 int32_t maxPurchaseAmount, CashShopPurchase& purchase);
/// Gives what the purchase brings; its price has been taken.
ResponseCashShopBuyMessage GrantCashShopPurchase(IPlayerCharacterData& character, const CashShopPurchase& purchase);

/// Sells the cash shop's offers. A host has no store behind it, and grants a package of cash for the asking.
class LanRpgServerCashShopMessageHandlers : public RequestServer, public IServerCashShopMessageHandlers {
public:
    /// How many units of an offer one request may buy.
    int32_t maxPurchaseAmount = 999;

    static void Describe(TypeBuilder<LanRpgServerCashShopMessageHandlers>& type);

    ORVANE_CASH_SHOP_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
