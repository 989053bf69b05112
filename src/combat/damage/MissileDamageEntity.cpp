/*
 * Moves a missile by setting its body's velocity in FixedUpdate, while Update sweeps the stretch
 * covered since the last frame, so that a fast missile does not jump over what lies between two
 * positions. TriggerEnter decides whether a swept object is passed through or struck, and a strike
 * deals damage, explodes and ends the flight. Running out of time explodes and ends it too, with
 * nothing struck. Setup must come first, since it clears `_destroying`, which otherwise holds back
 * both movement and hits. A pooled copy flies many times, so Setup also resets what the last
 * flight left behind.
 */
#include "combat/damage/MissileDamageEntity.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "entities/DamageableEntity.h"
#include "entities/DamageableHitBox.h"
#include "entities/IUnHittable.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void MissileDamageEntity::Describe(TypeBuilder<MissileDamageEntity>& type) {
    type.Base<PoolDescriptor>();
    type.Field("hitDetectionMode", &MissileDamageEntity::hitDetectionMode);
    type.Field("sphereCastRadius", &MissileDamageEntity::sphereCastRadius);
    type.Field("boxCastSize", &MissileDamageEntity::boxCastSize);
    type.Field("destroyDelay", &MissileDamageEntity::destroyDelay);
    type.Field("onExploded", &MissileDamageEntity::onExploded);
    type.Field("onDestroy", &MissileDamageEntity::onDestroy);
    type.Field("explodeDistance", &MissileDamageEntity::explodeDistance);
}

void MissileDamageEntity::Setup(const EntityInfo& instigator, const DamageLaunch& launch, float missileDistance,
                                float missileSpeed, DamageableEntity* lockingTarget) {
    constexpr float EXTRA_FLIGHT_TIME = 0.1f;
    BaseDamageEntity::Setup(instigator, launch);
    _missileSpeed = missileSpeed;
    _lockingTarget = lockingTarget;
    // A distance of 30 at a speed of 20 gives 30 / 20 + 0.1 = 1.6 seconds. The test on the speed
    // avoids a division by zero, and a missile with a distance but no speed lasts 0.1 seconds.
    _endTime = Time::UnscaledNow() + (missileSpeed > 0 ? missileDistance / missileSpeed : 0) + EXTRA_FLIGHT_TIME;
    _isExploded = false;
    _destroying = false;
    _lagMoveSpeedRate = 0;
    // Otherwise the first sweep would start where the previous flight ended and could strike
    // things far from this launch.
    _previousPosition = Owner().Position();
    _alreadyHitObjects.clear();

    if (missileDistance <= 0 && missileSpeed <= 0) {
        Explode();
        EndFlight();
    }
}

void MissileDamageEntity::Update() {
    if (!_destroying)
        HitDetect();
    // The flag is tested again because HitDetect may just have ended the flight.
    if (!_destroying && Time::UnscaledNow() >= _endTime) {
        Explode();
        EndFlight();
    }
}

void MissileDamageEntity::FixedUpdate() {
    // The zero is set again on each step, so the missile stays put while it waits out
    // `destroyDelay`.
    SetSpeed(_destroying ? 0 : CalculateCurrentMoveSpeed(_missileSpeed, Time::DeltaTime()));
}

void MissileDamageEntity::SetSpeed(float speed) {
    if (auto* body = GetComponent<Engine::RigidBody>())
        body->SetVelocity(Owner().Forward() * speed);
    else if (auto* flatBody = GetComponent<Engine::RigidBody2D>())
        flatBody->SetVelocity(Owner().Up() * -speed);
}

float MissileDamageEntity::CalculateCurrentMoveSpeed(float maxMoveSpeed, float deltaTime) {
    const BaseGameEntity* attacker = IsServer() ? nullptr : Instigator().TryGetEntity();
    if (!attacker || !attacker->IsOwnerClient() || attacker->RoundTripTime() <= 0)
        return maxMoveSpeed;
    // The owner's missile leaves before everybody else's. Starting slowly lets theirs catch up.
    const float roundTrip = attacker->RoundTripTime() * 0.001f;
    // With a round trip of 200 ms the rate grows by 1 / 0.2 * 0.5 = 2.5 a second, so full speed
    // comes after 0.4 seconds, twice the round trip. At half speed on average, the missile has by
    // then fallen behind by about one round trip of flight.
    _lagMoveSpeedRate = std::min(_lagMoveSpeedRate + 1 / roundTrip * deltaTime * 0.5f, 1.0f);
    return _lagMoveSpeedRate * maxMoveSpeed;
}

void MissileDamageEntity::HitDetect() {
    const GameInstance& game = *GameInstance::Singleton();
    const Vector3 to = Owner().Position();
    const Vector3 from = std::exchange(_previousPosition, to);
    const LayerMask layers = game.GetDamageEntityHitLayerMask();
    SweepHits hits;
    const int count = game.Is2D() ? Sweep2D(from, to, layers, hits) : Sweep3D(from, to, layers, hits);
    // The hit that ends the flight also ends the loop, so one sweep can pass through several
    // objects but strikes only one.
    for (int index = 0; index < count && !_destroying; ++index) {
        if (hits[index].object)
            TriggerEnter(*hits[index].object);
    }
}

int MissileDamageEntity::Sweep3D(Vector3 from, Vector3 to, LayerMask layers, SweepHits& hits) const {
    const float distance = Math::Distance(from, to);
    if (hitDetectionMode == HitDetectionMode::SphereCast)
        return Engine::Physics::SphereCastAll(from, sphereCastRadius, to - from, hits, distance, layers);
    // The 3D query is given half the size, where Sweep2D passes it whole and leaves the box
    // unturned.
    if (hitDetectionMode == HitDetectionMode::BoxCast)
        return Engine::Physics::BoxCastAll({from, boxCastSize * 0.5f, Owner().Rotation()}, to - from, hits, distance,
                                           layers);
    return Engine::Physics::RaycastAll(from, to - from, hits, distance, layers);
}

int MissileDamageEntity::Sweep2D(Vector2 from, Vector2 to, LayerMask layers, SweepHits& hits) const {
    const float distance = Math::Distance(from, to);
    if (hitDetectionMode == HitDetectionMode::SphereCast)
        return Engine::Physics2D::CircleCastAll(from, sphereCastRadius, to - from, hits, distance, layers);
    if (hitDetectionMode == HitDetectionMode::BoxCast)
        return Engine::Physics2D::BoxCastAll(from, boxCastSize, 0, to - from, hits, distance, layers);
    return Engine::Physics2D::LinecastAll(from, to, hits, layers);
}

void MissileDamageEntity::TriggerEnter(SceneObject& other) {
    if (_destroying || other.GetComponent<IUnHittable>() || other.IsInside(Owner()))
        return;
    const GameInstance& game = *GameInstance::Singleton();
    // A damageable layer is never an obstacle, so the missile flies on through a hit box that it
    // may not hurt, such as a dead one or the instigator's own.
    const bool isObstacle =
        !game.IsDamageableLayer(other.Layer()) && !game.IgnoreRaycastLayersValues().contains(other.Layer());
    if (!FindTargetHitBox(other, true) && !isObstacle)
        return;
    DealDamage(other);
    EndFlight();
}

// For an obstacle the first call finds no hit box and does nothing, which leaves the explosion. A
// target hurt here is remembered, so the explosion does not hurt it again.
void MissileDamageEntity::DealDamage(SceneObject& struck) {
    // A fast missile may be well past what it struck, so that is hurt for certain.
    FindAndApplyDamage(struck, true);
    Explode();
}

DamageableHitBox* MissileDamageEntity::FindTargetHitBox(SceneObject& other, bool checkLockingTarget) const {
    DamageableHitBox* hitBox = HitBoxOf(other);
    if (!hitBox || hitBox->IsDead() || GetObjectId(hitBox) == Instigator().objectId ||
        !hitBox->CanReceiveDamageFrom(Instigator()))
        return nullptr;
    // The lock limits what the missile can strike, but ExplodeApplyDamage passes false, so
    // bystanders in range are hurt even when a target is locked.
    const bool isLockedElsewhere =
        checkLockingTarget && _lockingTarget && _lockingTarget != hitBox->GetDamageableEntity();
    return isLockedElsewhere ? nullptr : hitBox;
}

bool MissileDamageEntity::FindAndApplyDamage(SceneObject& other, bool checkLockingTarget) {
    DamageableHitBox* target = FindTargetHitBox(other, checkLockingTarget);
    if (!target || Contains(_alreadyHitObjects, GetObjectId(target)))
        return false;
    _alreadyHitObjects.push_back(GetObjectId(target));
    ApplyDamageTo(target);
    return true;
}

void MissileDamageEntity::Explode() {
    // The flag is set before the distance is looked at, so a second call does nothing. Without an
    // explosion distance, `onExploded` is not raised either.
    if (std::exchange(_isExploded, true) || explodeDistance <= 0)
        return;
    onExploded.Raise();
    ExplodeApplyDamage();
}

void MissileDamageEntity::ExplodeApplyDamage() {
    for (SceneObject* object : ObjectsWithin(explodeDistance)) {
        if (object)
            FindAndApplyDamage(*object, false);
    }
}

void MissileDamageEntity::EndFlight() {
    _destroying = true;
    PushBack(destroyDelay);
}

void MissileDamageEntity::OnPushBack() {
    // The return can also be asked for without EndFlight, so the flag and the speed are set here
    // again.
    _destroying = true;
    SetSpeed(0);
    onDestroy.Raise();
    BaseDamageEntity::OnPushBack();
}

} // namespace Orvane
