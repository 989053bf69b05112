/*
 * Draws one row per currency sum of a character and, by default, refreshes when the playing
 * character reports a currency operation. Enabling the panel fills it and starts the following,
 * and disabling it stops that. Both UpdateData overloads end in the virtual one, which stores the
 * character and rebuilds the rows.
 */
#pragma once

#include "ui/character/FollowedCharacter.h"
#include "ui/character/sheet/UICharacterCurrency.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

/// Lists sums of currencies; those of the playing character, unless it is told otherwise.
class UICharacterCurrencies : public UIListPanel<UICharacterCurrency, UICharacterCurrencySelectionManager> {
public:
    static void Describe(TypeBuilder<UICharacterCurrencies>& type);

    bool NotForOwningCharacter() const { return _notForOwningCharacter; }
    void SetNotForOwningCharacter(bool notForOwningCharacter);
    virtual IPlayerCharacterData* Character() const { return _character; }
    virtual void SetCharacter(IPlayerCharacterData* character) { _character = character; }

    void UpdateData(IPlayerCharacterData* character);
    /// Shows nothing without a character.
    virtual void UpdateData(IPlayerCharacterData* character, std::span<const CharacterCurrencyPtr> characterCurrencies);

    void UpdateOwningCharacterData();
    void RegisterOwningCharacterEvents();
    void UnregisterOwningCharacterEvents() { _followed.Stop(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // While true, neither the automatic fill nor the following takes place, so rows change only
    // through direct calls of UpdateData.
    bool _notForOwningCharacter = false;
    Ref<IPlayerCharacterData> _character;
    FollowedCharacter _followed;
};

} // namespace Orvane
