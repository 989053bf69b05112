#pragma once

#include <string>

namespace Orvane {

/// A platform's store, through which cash packages are bought with real money. A game that sells them implements it
/// and puts it in `GameSession::StorePurchase`; the store reports each outcome through `GameSession::PurchaseResult`.
class IStorePurchase {
public:
    virtual ~IStorePurchase() = default;

    virtual void Purchase(const std::string& productId) = 0;
};

} // namespace Orvane
