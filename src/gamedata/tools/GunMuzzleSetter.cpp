/*
 * Registers the effect, its angles and the list of equipment entities with a TypeBuilder, under
 * the names of the members.
 */
#include "gamedata/tools/GunMuzzleSetter.h"

#include "combat/effects/GameEffect.h"
#include "models/equipment/BaseEquipmentEntity.h"

namespace Orvane {

void GunMuzzleSetter::Describe(TypeBuilder<GunMuzzleSetter>& type) {
    type.Field("effect", &GunMuzzleSetter::effect);
    type.Field("effectAngles", &GunMuzzleSetter::effectAngles);
    type.Field("equipmentEntities", &GunMuzzleSetter::equipmentEntities);
}

} // namespace Orvane
