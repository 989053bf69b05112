/*
 * Passes a player's record to the shared wire functions, and compares two records by their last
 * update.
 */
#include "records/PlayerCharacterData.h"

#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

void PlayerCharacterData::Serialize(Engine::WireWriter& writer) const {
    SerializeCharacterData(*this, writer);
}

void PlayerCharacterData::Deserialize(Engine::WireReader& reader) {
    DeserializeCharacterData(*this, reader);
}

PlayerCharacterDataLastUpdateComparer& PlayerCharacterDataLastUpdateComparer::Asc() {
    _sortMultiplier = 1;
    return *this;
}

PlayerCharacterDataLastUpdateComparer& PlayerCharacterDataLastUpdateComparer::Desc() {
    _sortMultiplier = -1;
    return *this;
}

int PlayerCharacterDataLastUpdateComparer::Compare(const PlayerCharacterData* x, const PlayerCharacterData* y) const {
    // The multiplier is left out here: a null x against a real y gives 0 - 1 = -1 in both
    // directions.
    if (!x || !y)
        return (x != nullptr) - (y != nullptr);
    // Compares instead of subtracting, since a 64-bit difference may not fit an int.
    return ((x->LastUpdate() > y->LastUpdate()) - (x->LastUpdate() < y->LastUpdate())) * _sortMultiplier;
}

} // namespace Orvane
