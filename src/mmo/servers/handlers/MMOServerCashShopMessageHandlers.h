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
/// price and stores the character with the goods in one write, and refuses what is not there; the live character is
/// given the goods once that is done.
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

/// Checks a purchase again on a copy of the character as it is at the write's turn, and grants it there: the price in
/// cash, or why it is refused.
using CashGrant = std::function<std::variant<int32_t, UITextKeys>(IPlayerCharacterData&)>;

/// Takes the price that `grant` names from the account's cash and stores the character as `grant` leaves it, in one
/// write; once that is done, gives the live character the same. NONE when it was paid, or why not: `grant`'s refusal,
/// the stored cash lacks it, or the character has gone.
Task<UITextKeys> PayWithCash(Ref<CharacterSession> session, std::string what, std::string userId, CashGrant grant);

} // namespace Orvane::MMO
