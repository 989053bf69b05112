/*
 * Fits the shared amount list to armour: UpdateData hands the cached pairs to ShowLines, which
 * calls back Line for each text and ShowsRoot for each root.
 */
#pragma once

#include "gamedata/damage/DamageElement.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists armour by element.
class UIArmorAmounts : public UIAmountListOf<UIArmorTextPair, ElementAmounts> {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_ARMOR_AMOUNT;
    Ref<TextWrapper> uiTextAllAmounts;
    std::vector<UIArmorTextPair> textAmounts;
    bool isBonus = false;
    bool inactiveIfAmountZero = false;

    static void Describe(TypeBuilder<UIArmorAmounts>& type);

    const PairMap& CacheTextAmounts() { return CachePairs(textAmounts); }

protected:
    void UpdateData() override { ShowLines(CacheTextAmounts(), uiTextAllAmounts); }
    std::string Line(DamageElement& element, float amount, float current) const override;
    // Only exact zero hides a root, so with inactiveIfAmountZero set, -5 stays visible.
    std::optional<bool> ShowsRoot(float amount) const override { return !inactiveIfAmountZero || amount != 0; }
};

} // namespace Orvane
