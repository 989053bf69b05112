#pragma once

#include "gamedata/damage/DamageLaunch.h"
#include "gamedata/damage/IDamageInfo.h"

namespace Orvane {

/// Where shots leave from. A custom kind of damage can use these too.
inline namespace DamageInfoExtensions {

/// How far this shot strays in pitch and in yaw. Every peer draws the same.
Vector2 GetStagger(const DamageLaunch& launch);
/// In 2D a shot goes the way that the attacker faces, whatever the aim and the stagger.
DamageOrigin GetDamagePositionAndRotation(const IDamageInfo& damageInfo, BaseCharacterEntity& attacker, bool isLeftHand,
                                          const AimPosition& aimPosition, Vector2 stagger);
/// Its up axis points against the aim.
Quaternion GetDamageRotation2D(Vector2 aimDirection);
Quaternion GetDamageRotation3D(Vector3 aimDirection, Vector2 stagger);

} // namespace DamageInfoExtensions

} // namespace Orvane
