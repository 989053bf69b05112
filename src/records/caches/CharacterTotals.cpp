/*
 * Empties a character's summed numbers so that the same object can be filled afresh.
 */
#include "records/caches/CharacterTotals.h"

namespace Orvane {

void CharacterTotals::Clear() {
    stats = {};
    attributes.clear();
    resistances.clear();
    armors.clear();
    damages.clear();
    skills.clear();
    equipmentSets.clear();
}

} // namespace Orvane
