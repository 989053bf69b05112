#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "world/dialogs/NpcSellItem.h"

namespace Orvane {

class UICharacterItem;
class UICurrencyAmounts;

/// One offer of a shop, and also the dialog in which it is bought.
class UINpcSellItem : public UISelectionEntry<NpcSellItem> {
public:
    UILocaleKeySetting formatKeySellPrice = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    Ref<UICharacterItem> uiCharacterItem;
    Ref<TextWrapper> uiTextSellPrice;
    Ref<UICurrencyAmounts> uiSellPrices;
    bool inactiveSellPriceIfZero = false;

    static void Describe(TypeBuilder<UINpcSellItem>& type);

    /// The offer's place in the shop, which the server is told.
    int IndexOfData() const { return _indexOfData; }
    void Setup(NpcSellItem data, int indexOfData);

    /// Buys one at once, or asks how many when the item stacks.
    void OnClickBuy();

protected:
    void UpdateData() override;

private:
    int _indexOfData = 0;
};

using NpcSellItemEvent = Event<const NpcSellItem&>;
using UINpcSellItemEvent = Event<UINpcSellItem*>;

/// The selection among the offers of a shop.
class UINpcSellItemSelectionManager : public UISelectionManagerOf<NpcSellItem, UINpcSellItem> {};

} // namespace Orvane
