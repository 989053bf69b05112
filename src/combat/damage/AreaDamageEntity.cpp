/*
 * Keeps a map of the entities inside the trigger and harms them at a fixed interval until the
 * area's time is up. The trigger events fill and empty the map, Setup starts the clock, and Update
 * does nothing until then. PushBack first ends the area locally, then destroys it over the
 * network.
 */
#include "combat/damage/AreaDamageEntity.h"

#include "engine/net/objects/NetIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "entities/DamageableHitBox.h"

namespace Orvane {

void AreaDamageEntity::Describe(TypeBuilder<AreaDamageEntity>& type) {
    type.Base<PoolDescriptor>();
    type.Field("canApplyDamageToUser", &AreaDamageEntity::canApplyDamageToUser);
    type.Field("canApplyDamageToAllies", &AreaDamageEntity::canApplyDamageToAllies);
    type.Field("onDestroy", &AreaDamageEntity::onDestroy);
}

Engine::NetIdentity* AreaDamageEntity::Identity() const {
    return GetComponent<Engine::NetIdentity>();
}

void AreaDamageEntity::InitPrefab() {
    GetFxCollection().InitPrefab();
    if (!Identity()) {
        Log::Warning("AreaDamageEntity", "{} has no NetIdentity, so one is added with an asset id made from its name",
                     Owner().Name());
        // Built from the name alone, so peers with the same prefab arrive at the same id: a prefab
        // named Fire gets AreaDamageEntity_Fire.
        AddComponent<Engine::NetIdentity>()->assetId = "AreaDamageEntity_" + Owner().Name();
    }
    Identity()->poolingSize = PoolSize();
}

void AreaDamageEntity::OnCreate() {
    if (Identity())
        Identity()->onGetInstance.Add(this, &AreaDamageEntity::OnGetInstance);
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, &AreaDamageEntity::TriggerEnter);
    contacts.onTriggerExit.Add(this, &AreaDamageEntity::TriggerExit);
}

void AreaDamageEntity::Setup(const EntityInfo& instigator, const DamageLaunch& launch, float areaDuration,
                             float applyDuration) {
    BaseDamageEntity::Setup(instigator, launch);
    _applyDuration = applyDuration;
    _lastAppliedTime = Time::UnscaledNow();
    // Having a value here is what switches Update on.
    _endTime = Time::Now() + areaDuration;
}

void AreaDamageEntity::Update() {
    if (!_endTime)
        return;
    if (Time::UnscaledNow() - _lastAppliedTime >= _applyDuration) {
        // Counts from this frame, not from when the round was due: with an interval of 1, a round
        // at 1.3 puts the next at 2.3 or later, and one frame never holds two rounds.
        _lastAppliedTime = Time::UnscaledNow();
        // A victim that dies may leave the area at once.
        const auto victims = _receivingDamageHitBoxes.values_container();
        for (const auto& [objectId, hitBox] : victims)
            ApplyDamageTo(hitBox);
    }
    // Tested again because the damage above can lead to a push back, which empties it.
    if (_endTime && Time::Now() >= *_endTime)
        PushBack();
}

void AreaDamageEntity::ApplyDamageTo(DamageableHitBox* target) {
    if (IsVictim(target, canApplyDamageToUser, canApplyDamageToAllies))
        Harm(*target);
}

void AreaDamageEntity::TriggerEnter(Engine::Collider& other) {
    if (DamageableHitBox* hitBox = HitBoxOf(other.Owner()))
        _receivingDamageHitBoxes.emplace(GetObjectId(hitBox), hitBox);
}

void AreaDamageEntity::TriggerExit(Engine::Collider& other) {
    if (const auto* part = other.GetComponent<IDamageableEntity>())
        _receivingDamageHitBoxes.erase(GetObjectId(part));
}

void AreaDamageEntity::PushBack() {
    OnPushBack();
    if (Identity())
        Identity()->NetworkDestroy();
}

void AreaDamageEntity::OnPushBack() {
    // Stops Update, and the cleared map keeps old victims out of the next use of this pooled
    // object.
    _endTime.reset();
    _receivingDamageHitBoxes.clear();
    onDestroy.Raise();
}

} // namespace Orvane
