/*
 * Names the fields of both restriction structs for TypeBuilder. The flags start as false, so a
 * definition that sets none of them restricts nothing.
 */
#include "gamedata/Restrictions.h"

namespace Orvane {

void MovementRestriction::Describe(TypeBuilder<MovementRestriction>& type) {
    type.Field("jumpRestricted", &MovementRestriction::jumpRestricted);
    type.Field("turnRestricted", &MovementRestriction::turnRestricted);
}

void ActionRestriction::Describe(TypeBuilder<ActionRestriction>& type) {
    type.Field("restrictedWhileAirborne", &ActionRestriction::restrictedWhileAirborne);
    type.Field("restrictedWhileCrouching", &ActionRestriction::restrictedWhileCrouching);
    type.Field("restrictedWhileCrawling", &ActionRestriction::restrictedWhileCrawling);
}

} // namespace Orvane
