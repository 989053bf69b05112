/*
 * Throws a body with one impulse and counts down to an explosion, which raises its event on each
 * peer but applies damage only on the server. `_explodeTime` drives it all: Setup sets it, Update
 * watches it, and Explode empties it before doing anything else. After the explosion the entity
 * stays for `destroyDelay` and then returns to its pool.
 */
#include "combat/damage/ThrowableDamageEntity.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "entities/DamageableHitBox.h"

namespace Orvane {

void ThrowableDamageEntity::Describe(TypeBuilder<ThrowableDamageEntity>& type) {
    type.Base<PoolDescriptor>();
    type.Field("canApplyDamageToUser", &ThrowableDamageEntity::canApplyDamageToUser);
    type.Field("canApplyDamageToAllies", &ThrowableDamageEntity::canApplyDamageToAllies);
    type.Field("destroyDelay", &ThrowableDamageEntity::destroyDelay);
    type.Field("onExploded", &ThrowableDamageEntity::onExploded);
    type.Field("onDestroy", &ThrowableDamageEntity::onDestroy);
    type.Field("explodeDistance", &ThrowableDamageEntity::explodeDistance);
}

void ThrowableDamageEntity::Setup(const EntityInfo& instigator, const DamageLaunch& launch, float throwForce,
                                  float lifetime) {
    BaseDamageEntity::Setup(instigator, launch);
    // The time must be set even for a lifetime of 0, because Explode does nothing without it.
    _explodeTime = Time::UnscaledNow() + lifetime;
    Throw(lifetime > 0 ? throwForce : 0);
    if (lifetime <= 0)
        Explode();
}

void ThrowableDamageEntity::Throw(float force) {
    if (auto* body = GetComponent<Engine::RigidBody>()) {
        // An impulse adds to the present motion, so what is left from an earlier throw has to be
        // cleared first.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->AddImpulse(Owner().Forward() * force);
    } else if (auto* flatBody = GetComponent<Engine::RigidBody2D>()) {
        flatBody->SetVelocity({});
        flatBody->SetAngularVelocity(0);
        flatBody->AddImpulse(Owner().Up() * -force);
    }
}

void ThrowableDamageEntity::Update() {
    if (_explodeTime && Time::UnscaledNow() >= *_explodeTime)
        Explode();
}

void ThrowableDamageEntity::Explode() {
    // Emptying the time is what limits a throw to one explosion, however often this is called.
    if (!std::exchange(_explodeTime, std::nullopt))
        return;
    onExploded.Raise();
    if (IsServer())
        ExplodeApplyDamage();
    PushBack(destroyDelay);
}

void ThrowableDamageEntity::ExplodeApplyDamage() {
    // One list for the whole blast keeps a target that is found through several objects from being
    // hurt more than once.
    std::vector<uint32_t> alreadyHitObjects;
    for (SceneObject* object : ObjectsWithin(explodeDistance)) {
        if (object)
            FindAndApplyDamage(*object, alreadyHitObjects);
    }
}

DamageableHitBox* ThrowableDamageEntity::FindTargetHitBox(SceneObject& other) const {
    DamageableHitBox* hitBox = HitBoxOf(other);
    return IsVictim(hitBox, canApplyDamageToUser, canApplyDamageToAllies) ? hitBox : nullptr;
}

bool ThrowableDamageEntity::FindAndApplyDamage(SceneObject& other, std::vector<uint32_t>& alreadyHitObjects) {
    DamageableHitBox* target = FindTargetHitBox(other);
    if (!target || Contains(alreadyHitObjects, GetObjectId(target)))
        return false;
    alreadyHitObjects.push_back(GetObjectId(target));
    Harm(*target);
    return true;
}

void ThrowableDamageEntity::OnPushBack() {
    // A bomb returned before its time must not explode afterwards.
    _explodeTime.reset();
    onDestroy.Raise();
    BaseDamageEntity::OnPushBack();
}

} // namespace Orvane
