/*
 * Builds entries that pair an attribute's data id with the points put into it, and turns that id
 * back into the registered definition through a lookup that the entry caches.
 */
#include "records/entries/CharacterAttribute.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"

namespace Orvane {

CharacterAttributePtr CharacterAttribute::Create(int32_t dataId, int32_t amount) {
    auto entry = std::make_shared<CharacterAttribute>();
    entry->dataId = dataId;
    entry->amount = amount;
    return entry;
}

CharacterAttributePtr CharacterAttribute::Create(const Attribute& attribute, int32_t amount) {
    return Create(attribute.DataId(), amount);
}

Attribute* CharacterAttribute::GetAttribute() const {
    return _attribute.Get(GameInstance::Attributes, dataId);
}

} // namespace Orvane
