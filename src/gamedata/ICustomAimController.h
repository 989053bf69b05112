#pragma once

#include "gamedata/AimPosition.h"

namespace Orvane {

/// A skill or an item that the local player may aim before using it. By default it needs no aiming.
class ICustomAimController {
public:
    virtual ~ICustomAimController() = default;

    virtual bool HasCustomAimControls() const { return false; }
    /// `level` is that of a skill; an item knows its own.
    virtual AimPosition UpdateAimControls(Vector2 aimAxes, int level) { return {}; }
    virtual void FinishAimControls(bool isCancel) {}
    virtual bool IsChanneledAbility() const { return false; }
};

} // namespace Orvane
