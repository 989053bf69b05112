#pragma once

#include "gamedata/damage/IDamageInfo.h"

namespace Orvane {

class BaseCustomDamageInfo;
class MissileDamageEntity;
class ProjectileEffect;
class ThrowableDamageEntity;

/// The ways in which damage leaves an attacker.
enum class DamageType : uint8_t { Melee, Missile, Raycast, Throwable, Custom = 254 };

/// How a weapon, a skill or a monster delivers its damage.
struct DamageInfo final : IDamageInfo {
    DamageType damageType = DamageType::Melee;
    /// A melee sweep hits one entity only; a missile hits nothing but the attacker's target.
    bool hitOnlySelectedTarget = false;
    /// With 0 or less it follows from the range.
    float startAttackDistance = 0;

    float hitDistance = 0;
    float hitFov = 0;

    // These two also serve a ray and its tracer.
    float missileDistance = 0;
    float missileSpeed = 0;
    MissileDamageEntity* missileDamageEntity = nullptr;

    /// The tracer of a ray.
    ProjectileEffect* projectileEffect = nullptr;
    /// How many entities or walls a ray passes through.
    uint8_t pierceThroughEntities = 0;
    ImpactEffects* impactEffects = nullptr;

    float throwForce = 0;
    float throwableLifeTime = 0;
    ThrowableDamageEntity* throwableDamageEntity = nullptr;

    BaseCustomDamageInfo* customDamageInfo = nullptr;

    static void Describe(TypeBuilder<DamageInfo>& type);

    void LaunchDamageEntity(BaseCharacterEntity* attacker, const DamageLaunch& launch) const override;
    SceneObject* GetDamageTransform(BaseCharacterEntity& attacker, bool isLeftHand) const override;
    float GetDistance() const override;
    float GetFov() const override;
    /// Whether a shot that has hit this often may hit no more.
    bool IsHitReachedMax(int alreadyHitCount) const;
    void PrepareRelatesData() const;
};

} // namespace Orvane
