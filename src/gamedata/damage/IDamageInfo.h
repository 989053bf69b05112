#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

struct DamageLaunch;

/// Says how damage leaves an attacker.
class IDamageInfo {
public:
    virtual ~IDamageInfo() = default;

    /// Fires one shot. Every peer that plays the action calls it, with the same values.
    virtual void LaunchDamageEntity(BaseCharacterEntity* attacker, const DamageLaunch& launch) const = 0;
    /// The object from which the damage leaves.
    virtual SceneObject* GetDamageTransform(BaseCharacterEntity& attacker, bool isLeftHand) const = 0;
    /// How near an attacker comes before it attacks.
    virtual float GetDistance() const = 0;
    /// In degrees.
    virtual float GetFov() const = 0;
};

} // namespace Orvane
