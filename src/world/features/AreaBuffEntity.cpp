/*
 * Keeps the set of characters inside a trigger area and buffs them again at a fixed interval.
 * Contact events fill and empty the set, Update applies the buff to those in it, and pushing the
 * entity back clears it.
 */
#include "world/features/AreaBuffEntity.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

void AreaBuffEntity::Describe(TypeBuilder<AreaBuffEntity>& type) {
    type.Base<BaseBuffEntity>();
    type.Field("onDestroy", &AreaBuffEntity::onDestroy);
}

Engine::NetIdentity* AreaBuffEntity::Identity() const {
    return GetComponent<Engine::NetIdentity>();
}

void AreaBuffEntity::Setup(const EntityInfo& buffApplier, BaseSkill* skill, int32_t skillLevel,
                           bool applyBuffToEveryone, float areaDuration, float applyDuration) {
    Setup(buffApplier, skill, skillLevel, applyBuffToEveryone);
    PushBack(areaDuration);
    _applyDuration = applyDuration;
    // Counting starts at setup, so the first buff comes after one full interval, not at once.
    _lastAppliedTime = Time::UnscaledNow();
}

void AreaBuffEntity::InitPrefab() {
    Fx().InitPrefab();
    if (!Identity()) {
        Log::Warning("AreaBuffEntity", "{} has no NetIdentity, and is given one", Owner().Name());
        AddComponent<Engine::NetIdentity>()->assetId = "AreaBuffEntity_" + Owner().Name();
    }
    // Comes after the fallback above, which makes sure that there is an identity to set.
    Identity()->poolingSize = PoolSize();
}

void AreaBuffEntity::PushBack() {
    // The set is cleared and onDestroy raised before the network object is destroyed.
    OnPushBack();
    Identity()->NetworkDestroy();
}

void AreaBuffEntity::OnCreate() {
    Owner().SetLayer(Engine::Layers::IGNORE_RAYCAST);
    GetOrAddComponent<Engine::NetIdentity>()->onGetInstance.Add(this, &AreaBuffEntity::OnGetInstance);
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, &AreaBuffEntity::TriggerEnter);
    contacts.onTriggerExit.Add(this, &AreaBuffEntity::TriggerExit);
}

void AreaBuffEntity::Update() {
    if (Time::UnscaledNow() - _lastAppliedTime < _applyDuration)
        return;
    // The interval restarts from the present time, so delays are not caught up: with an interval
    // of 1 second, a buff applied at 1.3 is followed by one no earlier than 2.3.
    _lastAppliedTime = Time::UnscaledNow();
    // A buff may take its receiver out of the area.
    for (BaseCharacterEntity* character : OrderedSet<Ref<BaseCharacterEntity>>(_receivingBuffCharacters))
        ApplyBuffTo(character);
}

void AreaBuffEntity::OnPushBack() {
    _receivingBuffCharacters.clear();
    onDestroy.Raise();
}

void AreaBuffEntity::TriggerEnter(const Engine::Collider& other) {
    // Colliders without a character are ignored, so the set never holds null and their exit
    // removes nothing.
    if (auto* character = other.GetComponent<BaseCharacterEntity>())
        _receivingBuffCharacters.insert(character);
}

void AreaBuffEntity::TriggerExit(const Engine::Collider& other) {
    _receivingBuffCharacters.erase(Ref(other.GetComponent<BaseCharacterEntity>()));
}

} // namespace Orvane
