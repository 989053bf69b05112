/*
 * Answers, for each way of delivering damage, how near an attacker must come, how wide it may aim
 * and when a shot is spent. Each answer switches on `damageType`, so a new type needs a case in
 * all three methods. Custom damage is passed on to `customDamageInfo`, with a fallback in each
 * method for when that is null.
 */
#include "gamedata/damage/DamageInfo.h"

#include "combat/damage/MissileDamageEntity.h"
#include "combat/damage/ThrowableDamageEntity.h"
#include "combat/effects/ProjectileEffect.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/BaseCustomDamageInfo.h"
#include "gamedata/damage/ImpactEffects.h"

// The launch itself is in combat/damage/DamageInfo.Launch.cpp.

namespace Orvane {

void DamageInfo::Describe(TypeBuilder<DamageInfo>& type) {
    type.Field("damageType", &DamageInfo::damageType);
    type.Field("hitOnlySelectedTarget", &DamageInfo::hitOnlySelectedTarget);
    type.Field("startAttackDistance", &DamageInfo::startAttackDistance);
    type.Field("hitDistance", &DamageInfo::hitDistance);
    type.Field("hitFov", &DamageInfo::hitFov);
    type.Field("missileDistance", &DamageInfo::missileDistance);
    type.Field("missileSpeed", &DamageInfo::missileSpeed);
    type.Field("missileDamageEntity", &DamageInfo::missileDamageEntity);
    type.Field("projectileEffect", &DamageInfo::projectileEffect);
    type.Field("pierceThroughEntities", &DamageInfo::pierceThroughEntities);
    type.Field("impactEffects", &DamageInfo::impactEffects);
    type.Field("throwForce", &DamageInfo::throwForce);
    type.Field("throwableLifeTime", &DamageInfo::throwableLifeTime);
    type.Field("throwableDamageEntity", &DamageInfo::throwableDamageEntity);
    type.Field("customDamageInfo", &DamageInfo::customDamageInfo);
}

float DamageInfo::GetDistance() const {
    // An attacker that started at the very edge of its range would miss whatever took one step.
    const auto within = [&](float range) {
        // For a range of 2, a start distance of 1.5 is used as it is, while 0 or 3 gives 2 - 0.2 =
        // 1.8. A start distance beyond the range is thus ignored.
        return startAttackDistance > 0 && startAttackDistance <= range ? startAttackDistance : range + range * -0.1f;
    };
    switch (damageType) {
    case DamageType::Melee:
        return within(hitDistance);
    case DamageType::Missile:
    case DamageType::Raycast:
        return within(missileDistance);
    case DamageType::Throwable:
        // A throw has no fixed range to hold the start distance against, so a positive one is
        // taken unchecked. Otherwise half the force stands in: a force of 10 gives a distance of
        // 5.
        return startAttackDistance > 0 ? startAttackDistance : throwForce * 0.5f;
    case DamageType::Custom:
        // Without a custom info the start distance is returned even when it is 0 or less.
        return startAttackDistance > 0 || !customDamageInfo ? startAttackDistance : customDamageInfo->GetDistance();
    }
    return startAttackDistance;
}

float DamageInfo::GetFov() const {
    constexpr float RANGED_FOV = 10;
    switch (damageType) {
    case DamageType::Melee:
        return hitFov;
    case DamageType::Missile:
    case DamageType::Raycast:
    case DamageType::Throwable:
        return RANGED_FOV;
    case DamageType::Custom:
        return customDamageInfo ? customDamageInfo->GetFov() : 0;
    }
    return 0;
}

bool DamageInfo::IsHitReachedMax(int alreadyHitCount) const {
    switch (damageType) {
    case DamageType::Melee:
        return hitOnlySelectedTarget && alreadyHitCount > 0;
    case DamageType::Missile:
    case DamageType::Throwable:
        return false;
    case DamageType::Raycast:
        // The count includes the hit that ends the ray. With `pierceThroughEntities` at 0 the
        // first hit ends it; with 2 it goes on after two hits and ends at the third.
        return alreadyHitCount > pierceThroughEntities;
    case DamageType::Custom:
        // With no custom info the maximum counts as reached from the start, so nothing may be hit.
        return !customDamageInfo || customDamageInfo->IsHitReachedMax(alreadyHitCount);
    }
    return true;
}

void DamageInfo::PrepareRelatesData() const {
    // All three are registered whatever `damageType` is, not just those that the type uses.
    GameInstance::AddPoolingObjects({missileDamageEntity, throwableDamageEntity, projectileEffect});
    if (customDamageInfo)
        customDamageInfo->PrepareRelatesData();
    if (impactEffects)
        impactEffects->PrepareRelatesData();
}

} // namespace Orvane
