/*
 * Shows the price an NPC asks before a dialog goes on: gold as a text, currencies and items as
 * amount lists. UpdateData reads the requirement through Data() and the gold from the playing
 * character, then fills each view that is set. Nothing here charges the player or holds the dialog
 * back.
 */
#include "ui/social/npc/UINpcDialogConfirmRequirement.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void UINpcDialogConfirmRequirement::Describe(TypeBuilder<UINpcDialogConfirmRequirement>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRequireGold", &UINpcDialogConfirmRequirement::formatKeyRequireGold);
    type.Field("formatKeyRequireGoldNotEnough", &UINpcDialogConfirmRequirement::formatKeyRequireGoldNotEnough);
    type.Field("uiTextRequireGold", &UINpcDialogConfirmRequirement::uiTextRequireGold);
    type.Field("uiRequireCurrencyAmounts", &UINpcDialogConfirmRequirement::uiRequireCurrencyAmounts);
    type.Field("uiRequireItemAmounts", &UINpcDialogConfirmRequirement::uiRequireItemAmounts);
}

void UINpcDialogConfirmRequirement::UpdateData() {
    const int32_t required = Data().gold;
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const int32_t gold = character ? character->Gold() : 0;
    // Exact gold is enough: with 500 required, 500 picks the normal format and 499 the not-enough
    // one. Without a character, gold counts as 0.
    const UILocaleKeySetting& format = gold >= required ? formatKeyRequireGold : formatKeyRequireGoldNotEnough;
    ShowText(uiTextRequireGold, required >= 1, format.Format(gold, Text::Number(required, "N0")));
    if (uiRequireCurrencyAmounts) {
        CurrencyAmounts currencies;
        // The flag and the display type go in before SetData, so whatever it draws already uses
        // them.
        uiRequireCurrencyAmounts->isBonus = false;
        uiRequireCurrencyAmounts->displayType = UICurrencyAmounts::DisplayType::Requirement;
        uiRequireCurrencyAmounts->Show();
        uiRequireCurrencyAmounts->SetData(GameDataHelpers::CombineCurrencies(Data().currencyAmounts, currencies));
    }
    if (uiRequireItemAmounts) {
        ItemAmounts items;
        uiRequireItemAmounts->isBonus = false;
        uiRequireItemAmounts->displayType = UIItemAmounts::DisplayType::Requirement;
        uiRequireItemAmounts->Show();
        uiRequireItemAmounts->SetData(GameDataHelpers::CombineItems(Data().itemAmounts, items));
    }
}

} // namespace Orvane
