/*
 * Works out where a shot starts and which way it goes. GetStagger derives the spread from the
 * launch alone, and GetDamagePositionAndRotation combines it with the muzzle and the aim.
 */
#include "combat/damage/DamageInfoExtensions.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

inline namespace DamageInfoExtensions {

Vector2 GetStagger(const DamageLaunch& launch) {
    // Trigger 1 with spread 2 gives 16 * 2 * 3 = 96. The sum below is unsigned so that a large
    // seed wraps around instead of overflowing.
    const uint32_t shotOffset = 16u * (launch.triggerIndex + 1u) * (launch.spreadIndex + 1u);
    SubtractiveRandom random(static_cast<int32_t>(static_cast<uint32_t>(launch.simulateSeed) + shotOffset));
    // Pitch has to be drawn before yaw on every peer, or the two would swap their random numbers.
    const float pitch = GenericUtils::RandomFloat(random.NextInt(), -launch.fireStagger.x, launch.fireStagger.x);
    const float yaw = GenericUtils::RandomFloat(random.NextInt(), -launch.fireStagger.y, launch.fireStagger.y);
    return {pitch, yaw};
}

DamageOrigin GetDamagePositionAndRotation(const IDamageInfo& damageInfo, BaseCharacterEntity& attacker, bool isLeftHand,
                                          const AimPosition& aimPosition, Vector2 stagger) {
    const SceneObject* muzzle = damageInfo.GetDamageTransform(attacker, isLeftHand);
    Vector3 position = (muzzle ? *muzzle : attacker.Owner()).Position();
    if (GameInstance::Singleton()->Is2D())
        return {position, Math::ToVector3(attacker.Direction2D()), GetDamageRotation2D(attacker.Direction2D())};

    Vector3 aimDirection = attacker.Owner().Forward();
    // A direction brings its own starting point, which replaces the muzzle. A position is only
    // aimed at, from the muzzle.
    if (aimPosition.type == AimPositionType::Direction) {
        position = aimPosition.position;
        aimDirection = aimPosition.Direction();
    } else if (aimPosition.type == AimPositionType::Position) {
        aimDirection = aimPosition.position - position;
    }
    const Quaternion rotation = GetDamageRotation3D(aimDirection, stagger);
    return {position, rotation * Math::FORWARD, rotation};
}

Quaternion GetDamageRotation2D(Vector2 aimDirection) {
    // Aiming along (1, 0) gives 0 + 90 degrees, which turns up to (-1, 0).
    return Math::Euler(0, 0, std::atan2(aimDirection.y, aimDirection.x) * Math::RAD_TO_DEG + 90);
}

Quaternion GetDamageRotation3D(Vector3 aimDirection, Vector2 stagger) {
    // Stagger is added in degrees: (2, -1) turns pitch 30 and yaw 90 into 32 and 89.
    return Math::Euler(Math::ToEuler(Math::LookRotation(aimDirection)) + Vector3(stagger, 0));
}

} // namespace DamageInfoExtensions

} // namespace Orvane
