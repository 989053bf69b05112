/*
 * Shows resistances in a layout's own labels and in one joint text, with UpdateData() passing both
 * to the shared ShowLines(). It has no display type and looks up no current amounts.
 */
#pragma once

#include "gamedata/damage/DamageElement.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists resistances by element, as percentages.
class UIResistanceAmounts : public UIAmountListOf<UIResistanceTextPair, ElementAmounts> {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_RESISTANCE_AMOUNT;
    Ref<TextWrapper> uiTextAllAmounts;
    // A pair with no element set reports the game's default element from Definition().
    std::vector<UIResistanceTextPair> textAmounts;
    bool isBonus = false;

    static void Describe(TypeBuilder<UIResistanceAmounts>& type);

    const PairMap& CacheTextAmounts() { return CachePairs(textAmounts); }

protected:
    void UpdateData() override { ShowLines(CacheTextAmounts(), uiTextAllAmounts); }
    std::string Line(DamageElement& element, float amount, float current) const override;
    // Gives no verdict for any amount, zero included.
    std::optional<bool> ShowsRoot(float) const override { return std::nullopt; }
};

} // namespace Orvane
