#pragma once

#include "control/aiming/AimControllerInterfaces.h"

namespace Orvane {

/// Aims an area skill at the ground under the cursor, or where the joystick points, within the skill's reach.
class DefaultAreaSkillAimController : public Component, public IAreaSkillAimController {
public:
    static constexpr float GROUND_DETECTION_DISTANCE = 30;

    bool IsAiming() const override { return _lastUpdateFrame && Time::FrameCount() - *_lastUpdateFrame < 2; }
    AimPosition UpdateAimControls(Vector2 aimAxes, const BaseAreaSkill& skill, int skillLevel) override;
    void FinishAimControls(bool isCancel) override { RemoveMarker(); }

protected:
    /// On the screen.
    virtual Vector3 CursorPosition() const;
    void OnDestroy() override { RemoveMarker(); }

private:
    Vector3 AimedPoint(Vector2 aimAxes, float castDistance) const;
    void RemoveMarker() { Destroy(std::exchange(_targetObject, nullptr).Get()); }

    std::optional<int64_t> _lastUpdateFrame;
    Ref<SceneObject> _targetObject;
};

} // namespace Orvane
