#pragma once

#include "gamedata/items/BaseItem.h"
#include "ui/character/amounts/UIAmountList.h"

namespace Orvane {

/// Lists units of items, as they are or against those in the playing character's bag.
class UIItemAmounts : public UIRequirableAmountsOf<UIItemTextPair, ItemAmounts> {
public:
    enum class DisplayType : int32_t { Simple, Requirement };

    DisplayType displayType = DisplayType::Simple;

    UIItemAmounts();
    static void Describe(TypeBuilder<UIItemAmounts>& type);

protected:
    std::string Line(BaseItem& item, int32_t amount, int32_t current) const override;
    ItemAmounts CurrentAmounts() const override;
};

} // namespace Orvane
