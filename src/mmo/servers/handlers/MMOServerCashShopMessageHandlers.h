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

/// What became of taking cash for a payment.
struct CashTaken {
    /// The stored balance after it, when it was taken.
    std::optional<int32_t> cash;
    /// What the player is told when it was not: that there was not enough, or that it may or may not have been taken.
    UITextKeys refusal = UITextKeys::NONE;
};

/// Takes cash for a payment from the stored balance, which is that much before it as this server knows it. When the
/// outcome is unknown the stored cash decides, read for as long as it takes: the price is never taken twice, nor the
/// goods withheld for a price that was taken.
Task<CashTaken> TakeUserCash(std::string userId, int32_t balance, int32_t amount);
/// Adds cash that was paid for, to a stored balance that is that much before it as this server knows it. Tried for as
/// long as the service is away; when the outcome is unknown the stored cash decides, and the credit is asked again
/// only when it shows it not made.
Task<CashTaken> CreditUserCash(std::string userId, int32_t balance, int32_t amount);

} // namespace Orvane::MMO
