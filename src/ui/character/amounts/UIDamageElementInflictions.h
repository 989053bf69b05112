/*
 * Fits the shared amount list to damage shares: ShowLines gets the cached pairs from UpdateData
 * and asks Line and ShowsRoot about each rate.
 */
#pragma once

#include "gamedata/damage/DamageElement.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists the shares of a weapon's damage that a skill deals, by element.
class UIDamageElementInflictions : public UIAmountListOf<UIDamageElementTextPair, ElementAmounts> {
public:
    UILocaleKeySetting formatKeyInfliction = UIFormatKeys::UI_FORMAT_DAMAGE_INFLICTION;
    UILocaleKeySetting formatKeyInflictionAsElemental = UIFormatKeys::UI_FORMAT_DAMAGE_INFLICTION_AS_ELEMENTAL;
    Ref<TextWrapper> uiTextAllInflictions;
    std::vector<UIDamageElementTextPair> textInflictions;
    // Concerns the pairs' roots only; the summary leaves out zero rates either way.
    bool inactiveIfAmountZero = false;

    static void Describe(TypeBuilder<UIDamageElementInflictions>& type);

    const PairMap& CacheTextInflictions() { return CachePairs(textInflictions); }

protected:
    void UpdateData() override { ShowLines(CacheTextInflictions(), uiTextAllInflictions); }
    // The rate is a fraction, so 0.25 reads as 25 in the line.
    std::string Line(DamageElement& element, float rate, float current) const override;
    std::optional<bool> ShowsRoot(float rate) const override { return !inactiveIfAmountZero || rate != 0; }
};

} // namespace Orvane
