#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/CachedDefinition.h"
#include "records/entries/EntryList.h"

namespace Orvane {

class Attribute;

class CharacterAttribute;
using CharacterAttributePtr = std::shared_ptr<CharacterAttribute>;

/// The points that a player has put into one attribute.
class CharacterAttribute : public EntryRecord<CharacterAttribute>, public Engine::WireRecord<CharacterAttribute> {
public:
    int32_t dataId = 0;
    int32_t amount = 0;

    static CharacterAttributePtr Create(int32_t dataId, int32_t amount = 0);
    static CharacterAttributePtr Create(const Attribute& attribute, int32_t amount = 0);
    CharacterAttributePtr Clone() const { return Create(dataId, amount); }

    /// Null when it is not registered.
    Attribute* GetAttribute() const;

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
    CachedDefinition<Attribute> _attribute;
};

} // namespace Orvane
