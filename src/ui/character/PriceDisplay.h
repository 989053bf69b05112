#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/upgrades/Price.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UICurrencyAmounts;
class UIItemAmounts;

/// The settings and the drawing of a price beside what the playing character has. A screen derives from it too.
struct PriceDisplay {
    UILocaleKeySetting formatKeyRequireGold = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD;
    UILocaleKeySetting formatKeyRequireGoldNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD_NOT_ENOUGH;
    UILocaleKeySetting formatKeySimpleRequireGold = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<UIItemAmounts> uiRequireItemAmounts;
    Ref<UICurrencyAmounts> uiRequireCurrencyAmounts;
    Ref<TextWrapper> uiTextRequireGold;
    Ref<TextWrapper> uiTextSimpleRequireGold;

protected:
    /// Where it is used, the two amount views must be complete types.
    template <class T>
    static void DescribePrice(TypeBuilder<T>& type) {
        type.Field("formatKeyRequireGold", &PriceDisplay::formatKeyRequireGold);
        type.Field("formatKeyRequireGoldNotEnough", &PriceDisplay::formatKeyRequireGoldNotEnough);
        type.Field("formatKeySimpleRequireGold", &PriceDisplay::formatKeySimpleRequireGold);
        type.Field("uiRequireItemAmounts", &PriceDisplay::uiRequireItemAmounts);
        type.Field("uiRequireCurrencyAmounts", &PriceDisplay::uiRequireCurrencyAmounts);
        type.Field("uiTextRequireGold", &PriceDisplay::uiTextRequireGold);
        type.Field("uiTextSimpleRequireGold", &PriceDisplay::uiTextSimpleRequireGold);
    }

    /// Null shows zeros. A discounted amount replaces the price in the gold line only.
    void ShowPrice(const Price* price, std::optional<int64_t> discountedGold = {}) const;
    void ShowMaterials(const Price& price) const;
    void ShowGold(int64_t gold, int64_t requireGold, int64_t discountedGold) const;
};

} // namespace Orvane
