/*
 * Builds entries that pair a currency's data id with the amount held, and turns that id back into
 * the registered definition through a lookup that the entry caches.
 */
#include "records/entries/CharacterCurrency.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"

namespace Orvane {

CharacterCurrencyPtr CharacterCurrency::Create(int32_t dataId, int32_t amount) {
    auto entry = std::make_shared<CharacterCurrency>();
    entry->dataId = dataId;
    entry->amount = amount;
    return entry;
}

CharacterCurrencyPtr CharacterCurrency::Create(const Currency& currency, int32_t amount) {
    return Create(currency.DataId(), amount);
}

Currency* CharacterCurrency::GetCurrency() const {
    return _currency.Get(GameInstance::Currencies, dataId);
}

} // namespace Orvane
