/*
 * Draws a price by handing its materials to the two amount views and writing its gold into two
 * labels. ShowPrice is the way in: it runs ShowMaterials, looks up the playing character's gold
 * and passes it to ShowGold. No result is kept between calls, so a change in the character's gold
 * appears only after another call.
 */
#include "ui/character/PriceDisplay.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void PriceDisplay::ShowPrice(const Price* price, std::optional<int64_t> discountedGold) const {
    if (!price) {
        // A missing price still goes through the views, so that they are updated along with the
        // gold labels.
        ShowMaterials({});
        SetText(uiTextRequireGold, formatKeyRequireGold.Format("0", "0"));
        SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format("0"));
        return;
    }
    ShowMaterials(*price);
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    // Without a playing character the gold counts as 0, so a price above zero takes the not-enough
    // format.
    ShowGold(character ? character->Gold() : 0, price->requireGold, discountedGold.value_or(price->requireGold));
}

void PriceDisplay::ShowMaterials(const Price& price) const {
    if (uiRequireItemAmounts) {
        ItemAmounts items;
        // The mode is set before the amounts are handed over, so that they are drawn as a
        // requirement.
        uiRequireItemAmounts->displayType = UIItemAmounts::DisplayType::Requirement;
        uiRequireItemAmounts->ShowAny(GameDataHelpers::CombineItems(price.requireItems, items));
    }
    if (uiRequireCurrencyAmounts) {
        CurrencyAmounts currencies;
        uiRequireCurrencyAmounts->displayType = UICurrencyAmounts::DisplayType::Requirement;
        uiRequireCurrencyAmounts->ShowAny(GameDataHelpers::CombineCurrencies(price.requireCurrencies, currencies));
    }
}

void PriceDisplay::ShowGold(int64_t gold, int64_t requireGold, int64_t discountedGold) const {
    // Having exactly the price is enough: for a price of 1,200, a character with 1,200 gold gets
    // the normal format and one with 1,199 the other.
    const UILocaleKeySetting& format = gold < requireGold ? formatKeyRequireGoldNotEnough : formatKeyRequireGold;
    SetText(uiTextRequireGold, format.Format(Text::Number(gold, "N0"), Text::Number(discountedGold, "N0")));
    SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format(Text::Number(requireGold, "N0")));
}

} // namespace Orvane
