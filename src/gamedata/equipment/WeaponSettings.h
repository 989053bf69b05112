#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/Restrictions.h"
#include "gamedata/equipment/AudioClipWithVolumeSettings.h"
#include "gamedata/equipment/EquipmentModel.h"

namespace Orvane {

class BaseWeaponAbility;

/// What holding the attack button does.
enum class FireType : uint8_t { SingleFire, Automatic, FireOnRelease };

/// Which hands may hold a weapon.
enum class WeaponItemEquipType : uint8_t { MainHandOnly, DualWieldable, TwoHand, OffHandOnly };

/// The hand that is barred to a weapon which can be wielded in pairs.
enum class DualWieldRestriction : uint8_t { None, MainHandRestricted, OffHandRestricted };

/// How the crosshair of the shooter views spreads and recoils.
struct CrosshairSetting {
    bool hidden = false;
    float expandPerFrameWhileMoving = 0;
    float expandPerFrameWhileAttacking = 0;
    float shrinkPerFrame = 0;
    float shrinkPerFrameWhenAttacked = 0;
    float minSpread = 0;
    float maxSpread = 0;
    float recoilX = 0;
    float recoilY = 0;

    static void Describe(TypeBuilder<CrosshairSetting>& type);
};

/// The settings of a weapon, which WeaponItem and Item both inherit.
struct WeaponSettings {
    std::vector<EquipmentModel> offHandEquipmentModels;
    std::vector<EquipmentModel> sheathModels;
    std::vector<EquipmentModel> offHandSheathModels;
    WeaponType* weaponType = nullptr;
    DamageIncremental damageAmount;
    IncrementalMinMaxFloat harvestDamageAmount;
    float moveSpeedRateWhileReloading = 1;
    float moveSpeedRateWhileCharging = 1;
    float moveSpeedRateWhileAttacking = 0;
    MovementRestriction movementRestrictionWhileReloading;
    MovementRestriction movementRestrictionWhileCharging;
    MovementRestriction movementRestrictionWhileAttacking;
    ActionRestriction attackRestriction;
    ActionRestriction reloadRestriction;
    /// With 0 it has no magazine, and fires straight from the bag.
    int32_t ammoCapacity = 0;
    BaseWeaponAbility* weaponAbility = nullptr;
    CrosshairSetting crosshairSetting;

    // Each sound is drawn from its list of settings. The single clip and the plain list are short forms of that.
    Engine::AudioClip* launchClip = nullptr;
    std::vector<Engine::AudioClip*> launchClips;
    std::vector<AudioClipWithVolumeSettings> launchClipSettings;
    Engine::AudioClip* reloadClip = nullptr;
    std::vector<Engine::AudioClip*> reloadClips;
    std::vector<AudioClipWithVolumeSettings> reloadClipSettings;
    Engine::AudioClip* reloadedClip = nullptr;
    std::vector<Engine::AudioClip*> reloadedClips;
    std::vector<AudioClipWithVolumeSettings> reloadedClipSettings;
    Engine::AudioClip* emptyClip = nullptr;
    std::vector<Engine::AudioClip*> emptyClips;
    std::vector<AudioClipWithVolumeSettings> emptyClipSettings;

    FireType fireType = FireType::SingleFire;
    /// The most that a shot may stray in pitch and in yaw, in degrees.
    Vector2 fireStagger;
    /// The shots of each trigger beyond the first.
    uint8_t fireSpread = 0;
    float chargeDuration = 0;
    bool destroyImmediatelyAfterFired = false;

protected:
    template <class T>
    static void DescribeWeapon(TypeBuilder<T>& type);
    /// Whether there was anything to move.
    bool MigrateSounds();
    void RegisterWeaponData() const;
};

} // namespace Orvane
