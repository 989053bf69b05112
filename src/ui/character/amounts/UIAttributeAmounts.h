#pragma once

#include "gamedata/characters/Attribute.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists points of attributes, as they are, as rates or against those of the playing character.
class UIAttributeAmounts : public UIRequirableAmountsOf<UIAttributeTextPair, AttributeAmounts> {
public:
    enum class DisplayType : int32_t { Simple, Rate, Requirement };

    UILocaleKeySetting formatKeyRateAmount = UIFormatKeys::UI_FORMAT_ATTRIBUTE_RATE;
    DisplayType displayType = DisplayType::Simple;
    bool includeEquipmentsForCurrentAmounts = false;
    bool includeBuffsForCurrentAmounts = false;
    bool includeSkillsForCurrentAmounts = false;

    UIAttributeAmounts();
    static void Describe(TypeBuilder<UIAttributeAmounts>& type);

protected:
    std::string Line(Attribute& attribute, float amount, float current) const override;
    AttributeAmounts CurrentAmounts() const override;
};

} // namespace Orvane
