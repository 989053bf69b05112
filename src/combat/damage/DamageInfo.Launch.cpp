/*
 * Carries out one launch according to its damage type. LaunchDamageEntity builds a Shot, which
 * works out the origin and announces it before anything is hit or spawned. Melee and raycast shots
 * find their targets at once and pass them through IsNewTarget to Strike, while missiles and
 * throwables hand the launch to a pooled entity that deals its damage later. Custom damage goes to
 * its own object instead.
 */
#include "gamedata/damage/DamageInfo.h"

#include "combat/damage/DamageInfoExtensions.h"
#include "combat/damage/MissileDamageEntity.h"
#include "combat/damage/ThrowableDamageEntity.h"
#include "combat/effects/ProjectileEffect.h"
#include "core/pooling/PoolSystem.h"
#include "entities/DamageableHitBox.h"
#include "entities/IUnHittable.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "entities/models/CharacterModelManager.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/BaseCustomDamageInfo.h"
#include "models/BaseCharacterModel.h"

namespace Orvane {

namespace {

/// One shot of one of the four standard kinds. Making it announces its origin.
class Shot {
public:
    // The info, the attacker and the launch are kept by reference, so a Shot must not outlive the
    // call that made it. It is used only as a temporary inside LaunchDamageEntity.
    Shot(const DamageInfo& info, BaseCharacterEntity& attacker, const DamageLaunch& launch)
        : _info(info), _attacker(attacker), _launch(launch), _instigator(attacker.GetInfo()),
          _origin(
              GetDamagePositionAndRotation(info, attacker, launch.isLeftHand, launch.aimPosition, GetStagger(launch))) {
        if (launch.onOriginPrepared)
            launch.onOriginPrepared(launch.Shot(), _origin);
    }

    void Sweep();
    void CastRay();

    void FireMissile() const {
        // Stays null unless the damage is limited to the selected target, and also when nothing
        // suitable is selected.
        DamageableEntity* lockingTarget =
            _info.hitOnlySelectedTarget ? _attacker.GetTargetEntity<DamageableEntity>() : nullptr;
        PoolSystem::GetInstance(_info.missileDamageEntity, _origin.position, _origin.rotation)
            ->Setup(_instigator, _launch, _info.missileDistance, _info.missileSpeed, lockingTarget);
    }

    void Throw() const {
        PoolSystem::GetInstance(_info.throwableDamageEntity, _origin.position, _origin.rotation)
            ->Setup(_instigator, _launch, _info.throwForce, _info.throwableLifeTime);
    }

private:
    /// A server without a client has no use for the hits of a client's character: that client reports them.
    bool DetectsHits() const { return _attacker.IsClient() || _attacker.IsOwnedByServer(); }
    // Requires a client, so on a server without one the list of impacts stays empty.
    bool PlaysImpacts() const { return _attacker.IsClient() && _info.impactEffects; }
    static LayerMask HitLayers() { return GameInstance::Singleton()->GetDamageEntityHitLayerMask(); }

    /// Each entity is judged once, by the first of its hit boxes that is met.
    bool IsNewTarget(const DamageableHitBox& hitBox);
    void Strike(DamageableHitBox& hitBox, Vector3 hitPoint) const;
    void StrikeInMelee(DamageableHitBox& hitBox) const;
    /// Whether the object counts against the ray's piercing. It strikes the object if it is a target.
    bool MeetWithRay(SceneObject& object, const PhysicRaycastResult& hit);

    const DamageInfo& _info;
    BaseCharacterEntity& _attacker;
    const DamageLaunch& _launch;
    EntityInfo _instigator;
    DamageOrigin _origin;
    std::vector<const BaseGameEntity*> _judged;
    std::vector<ImpactEffectPlayingData> _impacts;
};

bool Shot::IsNewTarget(const DamageableHitBox& hitBox) {
    const BaseGameEntity* entity = hitBox.Entity();
    if (!entity || entity == &_attacker || Contains(_judged, entity))
        return false;
    // Recorded before the checks below, so a refused entity is not asked again through another hit
    // box. If a ray meets an arm and then the chest of one character, the chest returns false
    // above.
    _judged.push_back(entity);
    return !hitBox.IsDead() && hitBox.CanReceiveDamageFrom(_instigator);
}

void Shot::Strike(DamageableHitBox& hitBox, Vector3 hitPoint) const {
    // The server deals damage here only for an attacker that it controls itself, as a host or for
    // its own characters. In the other cases onHit is the sole outcome of the strike.
    if (_attacker.IsServer() && _attacker.IsOwnerClientOrOwnedByServer())
        hitBox.ReceiveDamage(_launch.MakeHit(_instigator, _attacker.Owner().Position()));
    if (_launch.onHit)
        _launch.onHit(_launch.Shot(), GetObjectId(&hitBox), hitBox.Index(), hitPoint);
}

void Shot::Sweep() {
    if (!DetectsHits())
        return;
    IPhysicFunctions& physics = _attacker.AttackPhysicFunctions();
    const int count =
        physics.OverlapObjects(_origin.position, _info.hitDistance, HitLayers(), true, Engine::TriggerMode::Include);
    std::vector<DamageableHitBox*> targets;
    for (int index = 0; index < count; ++index) {
        const SceneObject& object = *physics.GetOverlapObject(index);
        auto* hitBox = object.GetComponent<IUnHittable>() ? nullptr : object.GetComponent<DamageableHitBox>();
        // The angle is measured to the entity's position, not the hit box's. Its other hit boxes
        // would give the same answer, so judging the entity only once loses nothing.
        if (hitBox && IsNewTarget(*hitBox) &&
            _attacker.IsPositionInFov(_info.hitFov, hitBox->EntityTransform()->Position()))
            targets.push_back(hitBox);
    }

    // Narrows the sweep to one target: the selected one if it was found, otherwise the last one
    // found. With A, B and C in reach, selecting B strikes B, and selecting D or nothing strikes
    // C.
    if (_info.hitOnlySelectedTarget && !targets.empty()) {
        const auto selected = std::ranges::find(targets, _attacker.GetTargetEntity(), &DamageableHitBox::Entity);
        targets = {selected != targets.end() ? *selected : targets.back()};
    }
    for (DamageableHitBox* hitBox : targets)
        StrikeInMelee(*hitBox);
}

void Shot::StrikeInMelee(DamageableHitBox& hitBox) const {
    Strike(hitBox, hitBox.Owner().Position());
    if (!PlaysImpacts())
        return;
    const Vector3 center = hitBox.GetBounds().center;
    // The height is left out, so the impact faces level, from the shot's origin towards the
    // target.
    const Vector3 away = Math::Normalize(Vector3(center.x - _origin.position.x, 0, center.z - _origin.position.z));
    ImpactEffectPlayingData{hitBox.EntityTransform()->Tag(), center, away}.Play(_info.impactEffects);
}

void Shot::CastRay() {
    if (!DetectsHits())
        return;
    IPhysicFunctions& physics = _attacker.AttackPhysicFunctions();
    const int count = physics.Raycast(_origin.position, _origin.direction, _info.missileDistance, HitLayers(),
                                      Engine::TriggerMode::Include);
    // Copied out before anything is struck, so the loop below does not depend on results held by
    // the physics object if a strike sets off another query.
    std::vector<PhysicRaycastResult> hits;
    for (int index = 0; index < count; ++index)
        hits.push_back({physics.GetRaycastPoint(index), physics.GetRaycastNormal(index),
                        physics.GetRaycastDistance(index), physics.GetRaycastObject(index)});

    // The full range stands unless a hit stops the ray.
    float travelled = _info.missileDistance;
    int piercesLeft = _info.pierceThroughEntities;
    for (const PhysicRaycastResult& hit : hits) {
        // The order of the conditions matters: a pierce is used up only by an object that counts.
        // With two pierces, the first counted object leaves 1, the second leaves 0, and the third
        // stops the ray, so three are met and the effect travels as far as the third. The hits are
        // taken as physics returns them, so they need to come nearest first.
        if (hit.transform && MeetWithRay(*hit.transform, hit) && piercesLeft-- == 0) {
            travelled = hit.distance;
            break;
        }
    }

    if (_attacker.IsClient() && _info.projectileEffect) {
        // The effect takes over the impacts along with the distance and speed. Without an effect
        // there is no flight to wait for, and they play at once.
        PoolSystem::GetInstance(_info.projectileEffect, _origin.position, _origin.rotation)
            ->Setup(travelled, _info.missileSpeed, _info.impactEffects, _origin.position, std::move(_impacts));
    } else {
        for (const ImpactEffectPlayingData& impact : _impacts)
            impact.Play(_info.impactEffects);
    }
}

bool Shot::MeetWithRay(SceneObject& object, const PhysicRaycastResult& hit) {
    if (object.GetComponent<IUnHittable>())
        return false;
    auto* hitBox = object.GetComponent<DamageableHitBox>();
    // What is on an entity's layer and is no hit box is the body that it moves with.
    if (hitBox ? !IsNewTarget(*hitBox) : GameInstance::Singleton()->IsDamageableLayer(object.Layer()))
        return false;
    if (hitBox)
        Strike(*hitBox, hit.point);
    // The tag comes from the entity when a hit box was met, otherwise from the object itself.
    if (PlaysImpacts())
        _impacts.push_back({(hitBox ? *hitBox->EntityTransform() : object).Tag(), hit.point, hit.normal});
    return true;
}

SceneObject* MissileTransformOf(BaseCharacterEntity& attacker, bool isLeftHand) {
    // Comes before the models are read, since the muzzle is looked up on whichever one is current.
    attacker.BringModelsUpToDate();
    const bool isFps = attacker.ModelManager()->IsFps();
    const BaseCharacterModel* model = isFps ? attacker.FpsModel() : attacker.CharacterModel();
    SceneObject* muzzle = nullptr;
    // An inactive first-person model is passed over and the attacker's own transform serves
    // instead. The third-person model is used even while inactive.
    if (model && (!isFps || model->Owner().IsActiveSelf()))
        muzzle = isLeftHand ? model->GetLeftHandMissileDamageTransform() : model->GetRightHandMissileDamageTransform();
    return muzzle ? muzzle : attacker.missileDamageTransform.Get();
}

} // namespace

void DamageInfo::LaunchDamageEntity(BaseCharacterEntity* attacker, const DamageLaunch& launch) const {
    if (!attacker)
        return;
    switch (damageType) {
    case DamageType::Missile:
        // Without a prefab no Shot is made, so no origin is announced either.
        if (missileDamageEntity)
            Shot(*this, *attacker, launch).FireMissile();
        break;
    case DamageType::Raycast:
        Shot(*this, *attacker, launch).CastRay();
        break;
    case DamageType::Throwable:
        if (throwableDamageEntity)
            Shot(*this, *attacker, launch).Throw();
        break;
    case DamageType::Custom:
        if (customDamageInfo)
            customDamageInfo->LaunchDamageEntity(attacker, launch);
        break;
    default:
        // Melee arrives here, as it has no case of its own.
        Shot(*this, *attacker, launch).Sweep();
    }
    // Reached for every damage type, even when a missing prefab meant that nothing was launched.
    attacker->OnLaunchDamageEntity(launch);
}

// May return null, in which case GetDamagePositionAndRotation starts from the attacker itself.
// Melee ignores the hand.
SceneObject* DamageInfo::GetDamageTransform(BaseCharacterEntity& attacker, bool isLeftHand) const {
    switch (damageType) {
    case DamageType::Melee:
        return attacker.meleeDamageTransform;
    case DamageType::Missile:
    case DamageType::Raycast:
    case DamageType::Throwable:
        return MissileTransformOf(attacker, isLeftHand);
    case DamageType::Custom:
        return customDamageInfo ? customDamageInfo->GetDamageTransform(attacker, isLeftHand) : nullptr;
    }
    return nullptr;
}

} // namespace Orvane
