/*
 * Fills a row with a currency's definition and its formatted amount, and builds the list of such
 * rows for a character. A refresh runs from the playing character through both UpdateData
 * overloads to Rebuild, which sets up each row with its entry, character and index.
 */
#include "ui/character/sheet/UICharacterCurrency.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/characters/Currency.h"
#include "ui/character/sheet/UICharacterCurrencies.h"

namespace Orvane {

void UICharacterCurrency::Describe(TypeBuilder<UICharacterCurrency>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("formatKeyAmount", &UICharacterCurrency::formatKeyAmount);
    type.Field("uiTextAmount", &UICharacterCurrency::uiTextAmount);
}

void UICharacterCurrency::UpdateData() {
    ShowDefinition(GetCurrency());
    SetText(uiTextAmount, formatKeyAmount.Format(Text::Number(Amount(), "N0")));
}

void UICharacterCurrencies::Describe(TypeBuilder<UICharacterCurrencies>& type) {
    type.Base<UIListPanel>();
    type.Field("notForOwningCharacter", &UICharacterCurrencies::_notForOwningCharacter);
}

void UICharacterCurrencies::SetNotForOwningCharacter(bool notForOwningCharacter) {
    // The flag must be stored first, because the registration below reads it to decide whether to
    // follow. The rows already shown are left as they are.
    _notForOwningCharacter = notForOwningCharacter;
    RegisterOwningCharacterEvents();
}

void UICharacterCurrencies::OnEnable() {
    UIListPanel::OnEnable();
    UpdateOwningCharacterData();
    RegisterOwningCharacterEvents();
}

void UICharacterCurrencies::OnDisable() {
    UIListPanel::OnDisable();
    UnregisterOwningCharacterEvents();
}

void UICharacterCurrencies::RegisterOwningCharacterEvents() {
    // Stopping first makes repeated calls harmless: a switch of the flag and OnEnable both come
    // through here.
    UnregisterOwningCharacterEvents();
    if (!_notForOwningCharacter)
        _followed.Follow(this, &UICharacterCurrencies::UpdateOwningCharacterData,
                         &BasePlayerCharacterEntity::onCurrenciesOperation);
}

void UICharacterCurrencies::UpdateOwningCharacterData() {
    if (!_notForOwningCharacter && GameSession::PlayingCharacter())
        UpdateData(GameSession::PlayingCharacter());
}

void UICharacterCurrencies::UpdateData(IPlayerCharacterData* character) {
    // Currencies() can't be read without a character, so a null one takes the overload that clears
    // the list.
    if (!character)
        return UpdateData(nullptr, {});
    UpdateData(character, character->Currencies());
}

void UICharacterCurrencies::UpdateData(IPlayerCharacterData* character,
                                       std::span<const CharacterCurrencyPtr> characterCurrencies) {
    SetCharacter(character);
    // A null character gives an empty span even if currencies were passed in.
    Rebuild(
        character ? characterCurrencies : std::span<const CharacterCurrencyPtr>(),
        [character](int index, const CharacterCurrencyPtr& entry, UICharacterCurrency& ui) {
            ui.Setup(UICharacterCurrencyData(entry), character, index);
        },
        [](const UICharacterCurrencyData& data) {
            // Gives Rebuild the id of an entry, or 0 for one without a record.
            return data.characterCurrency ? data.characterCurrency->dataId : 0;
        });
}

} // namespace Orvane
