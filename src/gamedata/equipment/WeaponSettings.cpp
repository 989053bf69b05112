/*
 * Describes weapon settings, converts their sounds to one form and registers the game data they
 * refer to. Each sound may be given as a single clip, a plain list or a list with volume settings.
 * Conversion moves the first two into the third, which is the one that IWeaponItem draws from.
 * Main-hand models and the other common equipment data are registered by EquipmentSettings.
 */
#include "gamedata/equipment/WeaponSettings.h"

#include "engine/audio/AudioClip.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/BaseWeaponAbility.h"
#include "gamedata/equipment/WeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/Item.h"

namespace Orvane {

namespace {

// Appends to the settings and keeps what they already held. With a single clip B, a plain list of
// A and B, and one existing entry S, the settings end as S, A, B, and both short forms are empty.
// A second call then adds nothing and returns false.
bool MigrateSoundFamily(Engine::AudioClip*& singleClip, std::vector<Engine::AudioClip*>& clipList,
                        std::vector<AudioClipWithVolumeSettings>& settings) {
    std::vector<Engine::AudioClip*> clips = std::exchange(clipList, {});
    // The duplicate check looks at the local copy because the member list was emptied just above.
    // It compares with the plain list only, not with entries already in the settings.
    if (Engine::AudioClip* clip = std::exchange(singleClip, nullptr); clip && !Contains(clips, clip))
        clips.push_back(clip);
    // Only the clip is given, so the other members of the new entry keep their defaults.
    for (Engine::AudioClip* clip : clips)
        settings.push_back({.audioClip = clip});
    // The local list still holds everything that was moved, so it tells whether the asset changed.
    return !clips.empty();
}

} // namespace

void CrosshairSetting::Describe(TypeBuilder<CrosshairSetting>& type) {
    type.Field("hidden", &CrosshairSetting::hidden);
    type.Field("expandPerFrameWhileMoving", &CrosshairSetting::expandPerFrameWhileMoving);
    type.Field("expandPerFrameWhileAttacking", &CrosshairSetting::expandPerFrameWhileAttacking);
    type.Field("shrinkPerFrame", &CrosshairSetting::shrinkPerFrame);
    type.Field("shrinkPerFrameWhenAttacked", &CrosshairSetting::shrinkPerFrameWhenAttacked);
    type.Field("minSpread", &CrosshairSetting::minSpread);
    type.Field("maxSpread", &CrosshairSetting::maxSpread);
    type.Field("recoilX", &CrosshairSetting::recoilX);
    type.Field("recoilY", &CrosshairSetting::recoilY);
}

// All three forms of each sound are described, including the two that MigrateSounds empties. The
// inheriting class passes its own builder, so these fields are described as part of that class.
template <class T>
void WeaponSettings::DescribeWeapon(TypeBuilder<T>& type) {
    type.Field("offHandEquipmentModels", &WeaponSettings::offHandEquipmentModels);
    type.Field("sheathModels", &WeaponSettings::sheathModels);
    type.Field("offHandSheathModels", &WeaponSettings::offHandSheathModels);
    type.Field("weaponType", &WeaponSettings::weaponType);
    type.Field("damageAmount", &WeaponSettings::damageAmount);
    type.Field("harvestDamageAmount", &WeaponSettings::harvestDamageAmount);
    type.Field("moveSpeedRateWhileReloading", &WeaponSettings::moveSpeedRateWhileReloading);
    type.Field("moveSpeedRateWhileCharging", &WeaponSettings::moveSpeedRateWhileCharging);
    type.Field("moveSpeedRateWhileAttacking", &WeaponSettings::moveSpeedRateWhileAttacking);
    type.Field("movementRestrictionWhileReloading", &WeaponSettings::movementRestrictionWhileReloading);
    type.Field("movementRestrictionWhileCharging", &WeaponSettings::movementRestrictionWhileCharging);
    type.Field("movementRestrictionWhileAttacking", &WeaponSettings::movementRestrictionWhileAttacking);
    type.Field("attackRestriction", &WeaponSettings::attackRestriction);
    type.Field("reloadRestriction", &WeaponSettings::reloadRestriction);
    type.Field("ammoCapacity", &WeaponSettings::ammoCapacity);
    type.Field("weaponAbility", &WeaponSettings::weaponAbility);
    type.Field("crosshairSetting", &WeaponSettings::crosshairSetting);
    type.Field("launchClip", &WeaponSettings::launchClip);
    type.Field("launchClips", &WeaponSettings::launchClips);
    type.Field("launchClipSettings", &WeaponSettings::launchClipSettings);
    type.Field("reloadClip", &WeaponSettings::reloadClip);
    type.Field("reloadClips", &WeaponSettings::reloadClips);
    type.Field("reloadClipSettings", &WeaponSettings::reloadClipSettings);
    type.Field("reloadedClip", &WeaponSettings::reloadedClip);
    type.Field("reloadedClips", &WeaponSettings::reloadedClips);
    type.Field("reloadedClipSettings", &WeaponSettings::reloadedClipSettings);
    type.Field("emptyClip", &WeaponSettings::emptyClip);
    type.Field("emptyClips", &WeaponSettings::emptyClips);
    type.Field("emptyClipSettings", &WeaponSettings::emptyClipSettings);
    type.Field("fireType", &WeaponSettings::fireType);
    type.Field("fireStagger", &WeaponSettings::fireStagger);
    type.Field("fireSpread", &WeaponSettings::fireSpread);
    type.Field("chargeDuration", &WeaponSettings::chargeDuration);
    type.Field("destroyImmediatelyAfterFired", &WeaponSettings::destroyImmediatelyAfterFired);
}

// These are the classes that inherit the settings. Another one that calls the template needs its
// own line here, as the body cannot be seen from other source files.
template void WeaponSettings::DescribeWeapon(TypeBuilder<WeaponItem>&);
template void WeaponSettings::DescribeWeapon(TypeBuilder<Item>&);

bool WeaponSettings::MigrateSounds() {
    // Each family is converted by its own call, and the results are gathered with |=, which always
    // evaluates its right side. A short-circuiting || would leave the later families unconverted
    // once one had changed.
    bool changed = MigrateSoundFamily(launchClip, launchClips, launchClipSettings);
    changed |= MigrateSoundFamily(reloadClip, reloadClips, reloadClipSettings);
    changed |= MigrateSoundFamily(reloadedClip, reloadedClips, reloadedClipSettings);
    changed |= MigrateSoundFamily(emptyClip, emptyClips, emptyClipSettings);
    return changed;
}

void WeaponSettings::RegisterWeaponData() const {
    GameInstance::AddDamageElements(damageAmount);
    // Only the off-hand models are passed here and to the migration below;
    // EquipmentSettings::RegisterEquipmentData does the same for the main equipmentModels list.
    GameInstance::AddPoolingWeaponLaunchEffects(offHandEquipmentModels);
    GameInstance::AddWeaponTypes(weaponType);
    GameInstance::MigrateEquipmentEntities(offHandEquipmentModels);
}

} // namespace Orvane
