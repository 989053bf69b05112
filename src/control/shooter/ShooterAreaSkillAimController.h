#pragma once

#include "control/aiming/DefaultAreaSkillAimController.h"
#include "engine/graphics/Screen.h"

namespace Orvane {

/// Aims an area skill at the ground under the crosshair, or where the joystick points.
class ShooterAreaSkillAimController : public DefaultAreaSkillAimController {
protected:
    Vector3 CursorPosition() const override { return {Vector2(Engine::Screen::Size()) / 2.0f, 0}; }
};

} // namespace Orvane
