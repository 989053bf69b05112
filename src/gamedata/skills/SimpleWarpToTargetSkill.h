#pragma once

#include "gamedata/skills/BaseAreaSkill.h"

namespace Orvane {

/// Moves its user to the aimed point at once.
class SimpleWarpToTargetSkill : public BaseAreaSkill {
protected:
    void ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) override {
        Warp(skillUser, point);
    }
};

} // namespace Orvane
