/*
 * Extends the equipment interface with what a weapon needs for attacking, reloading, charging and
 * sound. As with equipment, the implementer supplies one settings object, and nearly everything
 * else is read from it. The sounds differ: each accessor picks a random entry from its list, so
 * two calls in a row may give different clips.
 */
#pragma once

#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/equipment/WeaponSettings.h"

namespace Orvane {

/// Equipment that attacks.
class IWeaponItem : public virtual IEquipmentItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Weapon; }

    // Must return an object that outlives the call, since many accessors pass out references and
    // pointers into it.
    virtual const WeaponSettings& Weapon() const = 0;

    // The setting starts as null, so a weapon without an assigned type yields null unless an
    // implementer overrides this.
    virtual WeaponType* GetWeaponType() const { return Weapon().weaponType; }
    virtual const std::vector<EquipmentModel>& SheathModels() const { return Weapon().sheathModels; }
    const std::vector<EquipmentModel>& OffHandEquipmentModels() const { return Weapon().offHandEquipmentModels; }
    const std::vector<EquipmentModel>& OffHandSheathModels() const { return Weapon().offHandSheathModels; }
    const DamageIncremental& GetDamageAmount() const { return Weapon().damageAmount; }
    const IncrementalMinMaxFloat& HarvestDamageAmount() const { return Weapon().harvestDamageAmount; }
    float MoveSpeedRateWhileReloading() const { return Weapon().moveSpeedRateWhileReloading; }
    float MoveSpeedRateWhileCharging() const { return Weapon().moveSpeedRateWhileCharging; }
    float MoveSpeedRateWhileAttacking() const { return Weapon().moveSpeedRateWhileAttacking; }
    MovementRestriction MovementRestrictionWhileReloading() const { return Weapon().movementRestrictionWhileReloading; }
    MovementRestriction MovementRestrictionWhileCharging() const { return Weapon().movementRestrictionWhileCharging; }
    MovementRestriction MovementRestrictionWhileAttacking() const { return Weapon().movementRestrictionWhileAttacking; }
    ActionRestriction AttackRestriction() const { return Weapon().attackRestriction; }
    ActionRestriction ReloadRestriction() const { return Weapon().reloadRestriction; }
    int32_t AmmoCapacity() const { return Weapon().ammoCapacity; }
    // Null unless the settings name an ability.
    BaseWeaponAbility* WeaponAbility() const { return Weapon().weaponAbility; }
    const CrosshairSetting& GetCrosshairSetting() const { return Weapon().crosshairSetting; }
    FireType GetFireType() const { return Weapon().fireType; }
    Vector2 FireStagger() const { return Weapon().fireStagger; }
    uint8_t FireSpread() const { return Weapon().fireSpread; }
    float ChargeDuration() const { return Weapon().chargeDuration; }
    bool DestroyImmediatelyAfterFired() const { return Weapon().destroyImmediatelyAfterFired; }

    // Drawn anew at each call; null when the weapon has no such sound.
    const AudioClipWithVolumeSettings* LaunchClip() const { return Draw(Weapon().launchClipSettings); }
    const AudioClipWithVolumeSettings* ReloadClip() const { return Draw(Weapon().reloadClipSettings); }
    const AudioClipWithVolumeSettings* ReloadedClip() const { return Draw(Weapon().reloadedClipSettings); }
    const AudioClipWithVolumeSettings* EmptyClip() const { return Draw(Weapon().emptyClipSettings); }

private:
    // The pointer leads into the weapon's own list, so it stays valid only while that list is
    // neither changed nor destroyed.
    static const AudioClipWithVolumeSettings* Draw(const std::vector<AudioClipWithVolumeSettings>& sounds) {
        // The empty check comes first because there is no entry to point to. With three sounds the
        // call is Range(0, 3) and the usable indices are 0 to 2, so this relies on the upper bound
        // being excluded.
        return sounds.empty() ? nullptr : &sounds[Random::Range(0, Count(sounds))];
    }
};

} // namespace Orvane
