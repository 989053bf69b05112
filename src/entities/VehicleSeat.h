#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// What a passenger's camera follows.
enum class VehicleSeatCameraTarget : uint8_t { Vehicle, Passenger };

/// One place on a vehicle. The first is the driver's.
struct VehicleSeat {
    Ref<SceneObject> passengingTransform;
    /// Where the passenger gets off; without one, where the vehicle is.
    Ref<SceneObject> exitTransform;
    bool canAttack = false;
    bool canUseSkill = false;
    VehicleSeatCameraTarget cameraTarget = VehicleSeatCameraTarget::Vehicle;

    static const VehicleSeat Empty;

    static void Describe(TypeBuilder<VehicleSeat>& type) {
        type.Field("passengingTransform", &VehicleSeat::passengingTransform);
        type.Field("exitTransform", &VehicleSeat::exitTransform);
        type.Field("canAttack", &VehicleSeat::canAttack);
        type.Field("canUseSkill", &VehicleSeat::canUseSkill);
        type.Field("cameraTarget", &VehicleSeat::cameraTarget);
    }
};

inline const VehicleSeat VehicleSeat::Empty;

} // namespace Orvane
