/*
 * Draws the items, currencies and gold gained for giving items up, skipping an item or currency
 * view that is not set.
 */
#include "ui/character/smithy/ReturnsDisplay.h"

#include "gamedata/GameDataHelpers.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void ReturnsDisplay::ShowReturns(int64_t gold, const DismantleReturns& returns) const {
    if (uiReturnItems) {
        // The returns are const and may list one item several times, so they are combined with an
        // empty local list.
        ItemAmounts items;
        uiReturnItems->displayType = UIItemAmounts::DisplayType::Simple;
        uiReturnItems->ShowAny(GameDataHelpers::CombineItems(returns.items, items));
    }
    if (uiReturnCurrencies) {
        CurrencyAmounts currencies;
        uiReturnCurrencies->displayType = UICurrencyAmounts::DisplayType::Simple;
        uiReturnCurrencies->ShowAny(GameDataHelpers::CombineCurrencies(returns.currencies, currencies));
    }
    SetText(uiTextReturnGold, formatKeyReturnGold.Format(Text::Number(gold, "N0")));
}

} // namespace Orvane
