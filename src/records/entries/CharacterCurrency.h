#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/CachedDefinition.h"
#include "records/entries/EntryList.h"

namespace Orvane {

class Currency;

class CharacterCurrency;
using CharacterCurrencyPtr = std::shared_ptr<CharacterCurrency>;

/// How much of one currency a character holds.
class CharacterCurrency : public EntryRecord<CharacterCurrency>, public Engine::WireRecord<CharacterCurrency> {
public:
    int32_t dataId = 0;
    int32_t amount = 0;

    static CharacterCurrencyPtr Create(int32_t dataId, int32_t amount = 0);
    static CharacterCurrencyPtr Create(const Currency& currency, int32_t amount = 0);
    CharacterCurrencyPtr Clone() const { return Create(dataId, amount); }

    /// Null when it is not registered.
    Currency* GetCurrency() const;

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("dataId", dataId);
        json.Field("amount", amount);
    }

    void Transfer(auto& wire) {
        wire.Packed(dataId);
        wire.Packed(amount);
    }

private:
    CachedDefinition<Currency> _currency;
};

} // namespace Orvane
