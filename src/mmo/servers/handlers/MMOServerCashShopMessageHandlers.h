#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerCashShopMessageHandlers.h"

#include <memory>

namespace Orvane {
class CashPackage;
}

namespace Orvane::MMO {

/// Tells whether a store's receipt pays for a cash package. A game that sells packages for money installs one with
/// MMOServerCashShopMessageHandlers::SetReceiptValidator; it must also refuse a receipt that was used before.
class ICashPackageReceiptValidator {
public:
    virtual ~ICashPackageReceiptValidator() = default;

    virtual Task<bool> ValidateReceipt(std::string userId, const CashPackage& package, uint8_t platform,
                                       std::string receipt) = 0;
};

/// Sells the cash shop's offers on a map server. The account's cash is kept by the database service, which takes the
/// price first and refuses what is not there; the goods are then given and the character is saved.
class MMOServerCashShopMessageHandlers : public MMOServerRequestHandlers, public IServerCashShopMessageHandlers {
public:
    /// How many units of an offer one request may buy.
    int32_t maxPurchaseAmount = 999;

    static void Describe(TypeBuilder<MMOServerCashShopMessageHandlers>& type);

    /// Without a validator every cash package is refused.
    static void SetReceiptValidator(std::shared_ptr<ICashPackageReceiptValidator> validator) {
        _receiptValidator = std::move(validator);
    }

    ORVANE_CASH_SHOP_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    static inline std::shared_ptr<ICashPackageReceiptValidator> _receiptValidator;
};

/// Takes cash for a payment from the stored balance: the new balance, or nothing when it was refused.
Task<std::optional<int32_t>> TakeUserCash(IDatabaseClient& database, const std::string& userId, int32_t amount);

} // namespace Orvane::MMO
