#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A bundle of cash, known by its product id.
class CashPackage : public BaseGameData {
public:
    std::string externalIconUrl;
    int32_t cashAmount = 0;
    std::string productId;

    static void Describe(TypeBuilder<CashPackage>& type);

    std::string Id() const override { return productId; }
    const std::string& ExternalIconUrl() const { return externalIconUrl; }
    int32_t CashAmount() const { return cashAmount; }
    const std::string& ProductId() const { return productId; }

    // A store would supply these three. Without one, they say that they are unknown.
    std::string GetTitle() const;
    std::string GetDescription() const { return {}; }
    std::string GetSellPrice() const;
};

} // namespace Orvane
