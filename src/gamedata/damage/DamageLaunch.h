#pragma once

#include "gamedata/AimPosition.h"
#include "gamedata/damage/DamageHit.h"

namespace Orvane {

/// Names one shot on every peer: the action by its seed, the moment within it, and the pellet.
struct ShotId {
    int32_t simulateSeed = 0;
    uint8_t triggerIndex = 0;
    uint8_t spreadIndex = 0;
};

/// Where a shot leaves from, and which way.
struct DamageOrigin {
    Vector3 position;
    Vector3 direction;
    Quaternion rotation;
};

using DamageOriginPreparedDelegate = std::function<void(ShotId shot, const DamageOrigin& origin)>;
using DamageHitDelegate = std::function<void(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint)>;

/// Everything about one trigger of an attack or a skill.
struct DamageLaunch {
    bool isLeftHand = false;
    /// May be null.
    CharacterItemPtr weapon;
    int32_t simulateSeed = 0;
    uint8_t triggerIndex = 0;
    uint8_t spreadIndex = 0;
    /// The most that a shot may stray in pitch and in yaw, in degrees.
    Vector2 fireStagger;
    DamageAmounts damageAmounts;
    /// Null for a plain attack.
    BaseSkill* skill = nullptr;
    int32_t skillLevel = 0;
    uint32_t targetObjectId = 0;
    AimPosition aimPosition;
    // Either may be empty.
    DamageOriginPreparedDelegate onOriginPrepared;
    DamageHitDelegate onHit;

    ShotId Shot() const { return {simulateSeed, triggerIndex, spreadIndex}; }
    /// What it does to whatever it strikes.
    DamageHit MakeHit(const EntityInfo& instigator, Vector3 fromPosition) const {
        return {HitBoxPosition::None, fromPosition, instigator, damageAmounts, weapon, skill, skillLevel, simulateSeed};
    }
};

} // namespace Orvane
