#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

class BaseEquipmentEntity;

/// Tells a tool which muzzle flash to give to a number of guns. The game does not read it.
class GunMuzzleSetter : public Component {
public:
    GameEffect* effect = nullptr;
    Vector3 effectAngles;
    std::vector<Ref<BaseEquipmentEntity>> equipmentEntities;

    static void Describe(TypeBuilder<GunMuzzleSetter>& type);
};

} // namespace Orvane
