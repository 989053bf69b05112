/*
 * Stores who launched the damage and with what, and offers two ways to deal it. ApplyDamageTo asks
 * the target, announces the hit and leaves the damage to the server. IsVictim and Harm belong
 * together: the first decides, the second damages without asking again. HitBoxOf and ObjectsWithin
 * help subclasses to find candidates.
 */
#include "combat/damage/BaseDamageEntity.h"

#include "combat/hits/IHitRegistrationManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "entities/DamageableHitBox.h"
#include "entities/IUnHittable.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void BaseDamageEntity::Setup(const EntityInfo& instigator, const DamageLaunch& launch) {
    _instigator = instigator;
    _launch = launch;
}

bool BaseDamageEntity::IsServer() {
    return BaseGameNetworkManager::Singleton() && BaseGameNetworkManager::Singleton()->IsServer();
}

bool BaseDamageEntity::IsClient() {
    return BaseGameNetworkManager::Singleton() && BaseGameNetworkManager::Singleton()->IsClient();
}

void BaseDamageEntity::ApplyDamageTo(DamageableHitBox* target) {
    if (!target || target->IsDead() || !target->CanReceiveDamageFrom(_instigator))
        return;
    // Raised on whichever peer runs this, while the damage below is for the server alone.
    if (_launch.onHit)
        _launch.onHit(_launch.Shot(), GetObjectId(target), target->Index(), target->Owner().Position());
    // IsServer comes first because it also proves that the singleton exists. When the client will
    // report this hit, damage here would count it twice.
    if (IsServer() &&
        !BaseGameNetworkManager::Singleton()->HitRegistrationManager()->WillProceedHitRegByClient(this, _instigator))
        target->ReceiveDamage(_launch.MakeHit(_instigator, Owner().Position()));
}

DamageableHitBox* BaseDamageEntity::HitBoxOf(SceneObject& object) {
    auto* hitBox = object.GetComponent<DamageableHitBox>();
    return hitBox && hitBox->Entity() && !object.GetComponent<IUnHittable>() ? hitBox : nullptr;
}

std::vector<Ref<SceneObject>> BaseDamageEntity::ObjectsWithin(float distance) const {
    const Vector3 center = Owner().Position();
    const std::vector<Engine::Collider*> colliders = GameInstance::Singleton()->Is2D()
                                                         ? Engine::Physics2D::OverlapCircle(center, distance)
                                                         : Engine::Physics::OverlapSphere(center, distance);
    // One entry for each collider, so an object with two of them within reach appears twice.
    std::vector<Ref<SceneObject>> objects;
    for (const Engine::Collider* collider : colliders)
        objects.emplace_back(&collider->Owner());
    return objects;
}

bool BaseDamageEntity::IsVictim(const DamageableHitBox* target, bool canApplyDamageToUser,
                                bool canApplyDamageToAllies) const {
    // Harm skips the target's own check, so immunity and safe areas have to be ruled out here.
    if (!target || target->IsDead() || target->IsImmune() || target->IsInSafeArea())
        return false;
    // A character is its own ally, so the user is decided first.
    if (GetObjectId(target) == _instigator.objectId)
        return canApplyDamageToUser;
    const auto* character = Cast<BaseCharacterEntity>(target->Entity());
    // Anything that is not a character has no allies and is a victim whatever the setting.
    return canApplyDamageToAllies || !character || !character->IsAlly(_instigator);
}

void BaseDamageEntity::Harm(DamageableHitBox& victim) const {
    DamageHit hit = _launch.MakeHit(_instigator, Owner().Position());
    // The launch is the same for every hit of this entity, so a seed is drawn for each one.
    hit.randomSeed = Random::Range(0, 255);
    victim.ReceiveDamageWithoutConditionCheck(hit);
}

} // namespace Orvane
