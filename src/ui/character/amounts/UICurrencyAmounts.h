#pragma once

#include "gamedata/characters/Currency.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists sums of currencies, as they are or against those of the playing character.
class UICurrencyAmounts : public UIRequirableAmountsOf<UICurrencyTextPair, CurrencyAmounts> {
public:
    enum class DisplayType : int32_t { Simple, Requirement };

    DisplayType displayType = DisplayType::Simple;

    UICurrencyAmounts();
    static void Describe(TypeBuilder<UICurrencyAmounts>& type);

protected:
    std::string Line(Currency& currency, int32_t amount, int32_t current) const override;
    CurrencyAmounts CurrentAmounts() const override;
};

} // namespace Orvane
