/*
 * Works out a projectile's path itself instead of leaving it to a body: Setup fixes the starting
 * velocity, and FixedUpdate splits each frame into short steps, sweeping each for hits. A sweep
 * leads through Impact to OnHit, which shows the effect, deals the damage and ends the flight,
 * while going out of range leads to NoImpact, which hurts nobody. The inherited timeout plays no
 * part, because Update is overridden to do nothing. The effect objects may belong to the pooled
 * projectile itself, so they are reset in Setup and taken back in OnPushBack.
 */
#include "combat/damage/ProjectileDamageEntity.h"

#include "engine/physics/Physics.h"
#include "entities/DamageableEntity.h"
#include "entities/IUnHittable.h"

namespace Orvane {

namespace {

void Show(SceneObject* visual, bool isShown) {
    if (visual)
        visual->SetActive(isShown);
}

} // namespace

void ProjectileDamageEntity::Describe(TypeBuilder<ProjectileDamageEntity>& type) {
    type.Base<MissileDamageEntity>();
    type.Field("onProjectileDisappear", &ProjectileDamageEntity::onProjectileDisappear);
    type.Field("hitLayers", &ProjectileDamageEntity::hitLayers);
    type.Field("projectileObject", &ProjectileDamageEntity::projectileObject);
    type.Field("hasGravity", &ProjectileDamageEntity::hasGravity);
    type.Field("customGravity", &ProjectileDamageEntity::customGravity);
    type.Field("useAngle", &ProjectileDamageEntity::useAngle);
    type.Field("angle", &ProjectileDamageEntity::angle);
    type.Field("recalculateSpeed", &ProjectileDamageEntity::recalculateSpeed);
    type.Field("predictionStepPerFrame", &ProjectileDamageEntity::predictionStepPerFrame);
    type.Field("instantiateImpact", &ProjectileDamageEntity::instantiateImpact);
    type.Field("impactEffect", &ProjectileDamageEntity::impactEffect);
    type.Field("useNormal", &ProjectileDamageEntity::useNormal);
    type.Field("stickToHitObject", &ProjectileDamageEntity::stickToHitObject);
    type.Field("instantiateDisappear", &ProjectileDamageEntity::instantiateDisappear);
    type.Field("disappearEffect", &ProjectileDamageEntity::disappearEffect);
}

// Solves the equation of a throw for the speed that covers `distance` when starting `yOffset`
// above the landing point. At 45 degrees, with a distance of 10, no offset and a gravity of 9.81,
// it gives sqrt(9.81 * 10), about 9.9. If the angle cannot reach the point, the last root is of
// zero or a negative number and the result is not finite, which the caller has to check.
float ProjectileDamageEntity::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    return std::sqrt(gravity) * distance * std::sqrt(1 / std::cos(angle)) /
           std::sqrt(2 * distance * std::sin(angle) + 2 * yOffset * std::cos(angle));
}

void ProjectileDamageEntity::Setup(const EntityInfo& instigator, const DamageLaunch& launch, float missileDistance,
                                   float missileSpeed, DamageableEntity* lockingTarget) {
    MissileDamageEntity::Setup(instigator, launch, missileDistance, missileSpeed, lockingTarget);
    _range = missileDistance;
    _initialPosition = Owner().Position();
    ResetVisuals();

    float speed = missileSpeed;
    if (recalculateSpeed) {
        const bool isLocked = lockingTarget && !lockingTarget->IsDead();
        const float distance =
            isLocked ? Math::Distance(_initialPosition, lockingTarget->Owner().Position()) : missileDistance;
        const float landing = LaunchSpeed(distance, -Owner().Forward().y, Math::Length(Engine::Physics::Gravity()),
                                          angle * Math::DEG_TO_RAD);
        // No speed reaches a target that the angle does not point above.
        speed = std::isfinite(landing) ? landing : missileSpeed;
    }
    // Less pitch raises the nose. This must come before the velocity is taken from the forward
    // direction, or the tilt would not affect the flight.
    if (useAngle)
        Owner().SetEulerAngles(Owner().EulerAngles() - Vector3(angle, 0, 0));
    _bulletVelocity = Owner().Forward() * speed;
}

void ProjectileDamageEntity::ResetVisuals() {
    Show(projectileObject, true);
    // An effect that is not copied is moved by ShowImpact, so its place is noted here for
    // OnPushBack to restore.
    if (impactEffect && !instantiateImpact) {
        impactEffect->SetActive(false);
        _defaultImpactEffectPosition = impactEffect->LocalPosition();
    }
    if (!instantiateDisappear)
        Show(disappearEffect, false);
}

void ProjectileDamageEntity::FixedUpdate() {
    if (IsDestroying())
        return;
    // At least one step keeps the division below valid. A frame of 0.02 seconds in 6 steps gives
    // about 0.0033 seconds each, and shorter steps follow the curve more closely.
    const int stepCount = std::max(predictionStepPerFrame, 1);
    const float seconds = Time::DeltaTime() / stepCount;
    const Vector3 gravity = customGravity == Vector3() ? Engine::Physics::Gravity() : customGravity;

    Vector3 position = Owner().Position();
    for (int step = 0; step < stepCount; ++step) {
        if (hasGravity)
            _bulletVelocity += gravity * seconds;
        const Vector3 next = position + _bulletVelocity * seconds;
        // The exchange hands over the old position and leaves `position` at the new one, which the
        // range check then uses.
        SweepTo(std::exchange(position, next), next);
        // The range is measured straight from the launch point, not along the arc, so the path
        // flown may be longer.
        if (!IsDestroying() && Math::Distance(_initialPosition, position) > _range)
            NoImpact();
        // Leaving here skips the new pose, so the object stays where the last completed frame put
        // it.
        if (IsDestroying())
            return;
    }
    Owner().SetPose(position, Math::LookRotation(_bulletVelocity));
}

void ProjectileDamageEntity::SweepTo(Vector3 from, Vector3 to) {
    const BaseGameEntity* attacker = Instigator().TryGetEntity();
    SweepHits hits;
    const int count = Sweep3D(from, to, hitLayers, hits);
    for (int index = 0; index < count && !IsDestroying(); ++index) {
        const SceneObject* object = hits[index].object;
        // These objects, and below them the attacker's own, do not stop the projectile, which
        // would otherwise hit its shooter on leaving.
        if (!object || object->GetComponent<IUnHittable>() || object->IsInside(Owner()))
            continue;
        if (!attacker || !object->IsInside(attacker->Owner()))
            Impact(hits[index]);
    }
}

// A wall has no DamageableEntity and so counts as a hit, although DealDamage then finds nobody in
// it to hurt.
void ProjectileDamageEntity::Impact(const Engine::RaycastHit& hit) {
    // The body that an entity moves with lets it through to the hit boxes.
    if (FindTargetHitBox(*hit.object, true) || !hit.object->GetComponent<DamageableEntity>())
        OnHit(hit);
}

void ProjectileDamageEntity::OnHit(const Engine::RaycastHit& hit) {
    if (IsClient() && impactEffect)
        ShowImpact(hit);
    DealDamage(*hit.object);
    EndFlight();
}

void ProjectileDamageEntity::ShowImpact(const Engine::RaycastHit& hit) {
    Show(projectileObject, false);
    SceneObject* visual = instantiateImpact ? Instantiate(*impactEffect, hit.point, Quaternion()) : impactEffect.Get();
    visual->SetPosition(hit.point);
    if (useNormal)
        visual->SetRotation(Math::FromToRotation(Math::FORWARD, hit.normal));
    if (stickToHitObject)
        visual->SetParent(hit.object);
    visual->SetActive(true);
}

void ProjectileDamageEntity::NoImpact() {
    // With no effect to show, there is nothing to wait for, so the return is asked for without
    // `destroyDelay`. Otherwise EndFlight keeps the entity for that delay.
    if (!IsClient() || !disappearEffect) {
        EndFlight();
        PushBack();
        return;
    }
    onProjectileDisappear.Raise();
    Show(projectileObject, false);
    Show(instantiateDisappear ? Instantiate(*disappearEffect, Owner().Position(), Owner().Rotation())
                              : disappearEffect.Get(),
         true);
    EndFlight();
}

void ProjectileDamageEntity::OnPushBack() {
    // The effect may still be attached to the struck object, and would stay there when the
    // projectile is used again.
    if (impactEffect && !instantiateImpact) {
        impactEffect->SetParent(&Owner());
        impactEffect->SetLocalPosition(_defaultImpactEffectPosition);
    }
    MissileDamageEntity::OnPushBack();
}

} // namespace Orvane
