#pragma once

#include "gamedata/AimPosition.h"

namespace Orvane {

class BaseAreaSkill;
class BuildingEntity;

// `aimAxes` are those of the hotkey's joystick, with mobile input. Put a component of your own on the controller's
// object to replace either of these.

/// Shows where an area skill will land while its hotkey is aimed.
class IAreaSkillAimController {
public:
    virtual ~IAreaSkillAimController() = default;

    /// Whether it was updated in this frame or the last.
    virtual bool IsAiming() const = 0;
    virtual AimPosition UpdateAimControls(Vector2 aimAxes, const BaseAreaSkill& skill, int skillLevel) = 0;
    virtual void FinishAimControls(bool isCancel) = 0;
};

/// Moves and turns the preview of a building while its hotkey is aimed.
class IBuildAimController {
public:
    virtual ~IBuildAimController() = default;

    virtual void Init() = 0;
    virtual AimPosition UpdateAimControls(Vector2 aimAxes, const BuildingEntity& prefab) = 0;
    /// Unless it was cancelled, the preview stays, to be confirmed.
    virtual void FinishAimControls(bool isCancel) = 0;
};

} // namespace Orvane
