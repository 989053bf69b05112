#include "ui/character/PriceDisplay.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {
namespace {

/// Shows what is asked for against what the playing character has, or hides the list when nothing is asked.
template <class View, class Amounts>
void ShowRequirement(View* view, const Amounts& amounts) {
    if (!view)
        return;
    if (amounts.empty())
        return view->Hide();
    view->displayType = View::DisplayType::Requirement;
    view->isBonus = false;
    view->Show();
    static_cast<UISelectionEntry<Amounts>&>(*view).SetData(amounts);
}

} // namespace

void PriceDisplay::ShowPrice(const Price* price, std::optional<int64_t> discountedGold) const {
    if (!price) {
        ShowRequirement(uiRequireItemAmounts.Get(), ItemAmounts());
        ShowRequirement(uiRequireCurrencyAmounts.Get(), CurrencyAmounts());
        SetText(uiTextRequireGold, formatKeyRequireGold.Format("0", "0"));
        SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format("0"));
        return;
    }
    ShowMaterials(*price);
    const IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    ShowGold(playing ? playing->Gold() : 0, price->requireGold, discountedGold.value_or(price->requireGold));
}

void PriceDisplay::ShowMaterials(const Price& price) const {
    ItemAmounts items;
    GameDataHelpers::CombineItems(price.requireItems, items);
    ShowRequirement(uiRequireItemAmounts.Get(), items);
    CurrencyAmounts currencies;
    GameDataHelpers::CombineCurrencies(price.requireCurrencies, currencies);
    ShowRequirement(uiRequireCurrencyAmounts.Get(), currencies);
}

void PriceDisplay::ShowGold(int64_t gold, int64_t requireGold, int64_t discountedGold) const {
    const UILocaleKeySetting& format = gold < discountedGold ? formatKeyRequireGoldNotEnough : formatKeyRequireGold;
    SetText(uiTextRequireGold,
            format.Format(Text::Number(double(gold), "N0"), Text::Number(double(discountedGold), "N0")));
    SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format(Text::Number(double(requireGold), "N0")));
}

} // namespace Orvane
