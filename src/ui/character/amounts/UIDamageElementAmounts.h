#pragma once

#include "gamedata/damage/DamageElement.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists ranges of damage by element, and their sum.
class UIDamageElementAmounts : public UIAmountListOf<UIDamageElementTextPair, DamageAmounts> {
public:
    UILocaleKeySetting formatKeyDamage = UIFormatKeys::UI_FORMAT_DAMAGE_WITH_ELEMENTAL;
    UILocaleKeySetting formatKeySumDamage = UIFormatKeys::UI_FORMAT_DAMAGE_AMOUNT;
    Ref<TextWrapper> uiTextAllDamages;
    Ref<TextWrapper> uiTextSumDamage;
    std::vector<UIDamageElementTextPair> textDamages;
    bool isBonus = false;
    /// Hides a pair whose range has a zero at either end.
    bool inactiveIfAmountZero = false;

    static void Describe(TypeBuilder<UIDamageElementAmounts>& type);

    const PairMap& CacheTextDamages() { return CachePairs(textDamages); }

protected:
    void UpdateData() override;
    std::string Line(DamageElement& element, MinMaxFloat amount, MinMaxFloat current) const override;
    std::optional<bool> ShowsRoot(MinMaxFloat amount) const override;
};

} // namespace Orvane
