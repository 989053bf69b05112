/*
 * Holds what the character's model tells a piece of equipment about itself, and turns launches and
 * enabling into effects and content events. Setup stores the wearer and the socket before it
 * passes the level on, so a subclass's OnLevelChanged can already read both. A launch draws from
 * two independent lists: child effects, which OnEnable switches off, and pooled templates, which
 * PoolDescriptors reports.
 */
#include "models/equipment/BaseEquipmentEntity.h"

#include "combat/effects/GameEffect.h"
#include "models/BaseCharacterModel.h"

namespace Orvane {

void BaseEquipmentEntity::Describe(TypeBuilder<BaseEquipmentEntity>& type) {
    type.Field("weaponLaunchEffects", &BaseEquipmentEntity::weaponLaunchEffects);
    type.Field("poolingWeaponLaunchEffects", &BaseEquipmentEntity::poolingWeaponLaunchEffects);
    type.Field("missileDamageTransform", &BaseEquipmentEntity::missileDamageTransform);
    type.Field("mainHandSupportTransform", &BaseEquipmentEntity::mainHandSupportTransform);
    type.Field("offHandSupportTransform", &BaseEquipmentEntity::offHandSupportTransform);
    type.Field("onSetup", &BaseEquipmentEntity::onSetup);
    type.Field("onEnable", &BaseEquipmentEntity::onEnable);
    type.Field("onDisable", &BaseEquipmentEntity::onDisable);
    type.Field("onPlayLaunch", &BaseEquipmentEntity::onPlayLaunch);
    type.Field("onPlayReload", &BaseEquipmentEntity::onPlayReload);
    type.Field("onPlayReloaded", &BaseEquipmentEntity::onPlayReloaded);
    type.Field("onPlayCharge", &BaseEquipmentEntity::onPlayCharge);
}

std::vector<IPoolDescriptor*> BaseEquipmentEntity::PoolDescriptors() const {
    std::vector<IPoolDescriptor*> descriptors;
    for (const GameEffectPoolContainer& entry : poolingWeaponLaunchEffects) {
        // An entry without a template has nothing to pool, so callers get no null descriptors.
        if (entry.effectTemplate)
            descriptors.push_back(entry.effectTemplate);
    }
    return descriptors;
}

void BaseEquipmentEntity::Setup(BaseCharacterModel* characterModel, const std::string& equipPosition, int level) {
    _characterModel = characterModel;
    _equipPosition = equipPosition;
    SetLevel(level);
    onSetup.Raise();
}

void BaseEquipmentEntity::SetLevel(int level) {
    // The exchange stores the new level before the hook runs, so Level() already agrees with the
    // argument. From the initial 0, setting 3 calls the hook once, setting 3 again does nothing,
    // and a first Setup at level 0 does not call it at all.
    if (std::exchange(_level, level) != level)
        OnLevelChanged(level);
}

void BaseEquipmentEntity::PlayLaunch() {
    if (!Owner().IsActive())
        return;
    if (!weaponLaunchEffects.empty()) {
        // The draw may land on an empty slot; then no child effect plays, but the pooled effect
        // and the event still follow.
        if (GameEffect* effect = weaponLaunchEffects[Random::Range(0, Count(weaponLaunchEffects))])
            effect->Play();
    }
    if (!poolingWeaponLaunchEffects.empty())
        poolingWeaponLaunchEffects[Random::Range(0, Count(poolingWeaponLaunchEffects))].GetInstance();
    onPlayLaunch.Raise();
}

void BaseEquipmentEntity::SetMissileDamageTransformAsPoolingEffectsContainer() {
    for (GameEffectPoolContainer& entry : poolingWeaponLaunchEffects)
        entry.container = missileDamageTransform;
}

void BaseEquipmentEntity::OnEnable() {
    // The effects go dark before the event, so a listener that turns one on is not undone.
    for (GameEffect* effect : weaponLaunchEffects) {
        if (effect)
            effect->Owner().SetActive(false);
    }
    onEnable.Raise();
}

} // namespace Orvane
