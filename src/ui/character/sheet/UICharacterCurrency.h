#pragma once

#include "records/entries/CharacterCurrency.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/character/UIDataForCharacter.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

/// A sum of a currency, and the amount to show for it.
struct UICharacterCurrencyData {
    CharacterCurrencyPtr characterCurrency;
    /// In double precision, which prints every 32-bit sum exactly.
    double targetAmount = 0;

    UICharacterCurrencyData() = default;
    UICharacterCurrencyData(CharacterCurrencyPtr entry, double amount)
        : characterCurrency(std::move(entry)), targetAmount(amount) {}
    explicit UICharacterCurrencyData(const CharacterCurrencyPtr& entry)
        : UICharacterCurrencyData(entry, entry ? entry->amount : 0) {}
    UICharacterCurrencyData(const Currency& currency, int32_t amount)
        : UICharacterCurrencyData(CharacterCurrency::Create(currency, amount)) {}
};

/// Shows a sum of one currency.
class UICharacterCurrency : public UIDataForCharacter<UICharacterCurrencyData>, public DefinitionDisplay {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextAmount;

    static void Describe(TypeBuilder<UICharacterCurrency>& type);

    const CharacterCurrencyPtr& GetCharacterCurrency() const { return Data().characterCurrency; }
    double Amount() const { return Data().targetAmount; }
    Currency* GetCurrency() const { return GetCharacterCurrency() ? GetCharacterCurrency()->GetCurrency() : nullptr; }

protected:
    void UpdateData() override;
};

using CharacterCurrencyEvent = Event<const UICharacterCurrencyData&>;
using UICharacterCurrencyEvent = Event<UICharacterCurrency*>;

/// The selection of a list of currencies.
class UICharacterCurrencySelectionManager : public UISelectionManagerOf<UICharacterCurrencyData, UICharacterCurrency> {
};

} // namespace Orvane
