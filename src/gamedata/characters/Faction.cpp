/*
 * Describes the inherited fields, then whether the faction is locked.
 */
#include "gamedata/characters/Faction.h"

namespace Orvane {

void Faction::Describe(TypeBuilder<Faction>& type) {
    type.Base<BaseGameData>();
    type.Field("isLocked", &Faction::isLocked);
}

} // namespace Orvane
