#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/items/BaseItem.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UICurrencyAmounts;
class UIItemAmounts;

/// The settings and the drawing of what the player gets for giving items up. A screen derives from it too.
struct ReturnsDisplay {
    UILocaleKeySetting formatKeyReturnGold = UIFormatKeys::UI_FORMAT_GOLD;
    Ref<TextWrapper> uiTextReturnGold;
    Ref<UIItemAmounts> uiReturnItems;
    Ref<UICurrencyAmounts> uiReturnCurrencies;

protected:
    /// Where it is used, the two amount views must be complete types.
    template <class T>
    static void DescribeReturns(TypeBuilder<T>& type) {
        type.Field("formatKeyReturnGold", &ReturnsDisplay::formatKeyReturnGold);
        type.Field("uiTextReturnGold", &ReturnsDisplay::uiTextReturnGold);
        type.Field("uiReturnItems", &ReturnsDisplay::uiReturnItems);
        type.Field("uiReturnCurrencies", &ReturnsDisplay::uiReturnCurrencies);
    }

    void ShowReturns(int64_t gold, const DismantleReturns& returns = {}) const;
};

} // namespace Orvane
