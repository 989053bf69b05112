#pragma once

#include "engine/base/Math.h"

namespace Orvane {

/// The heading of a 3D entity, in degrees, and its turning toward the one that is wanted.
class YawTurner {
public:
    /// The share of the remaining angle that is turned in a second; 0 turns at once.
    float turnSpeed = 0;

    float Angle() const { return _angle; }
    Engine::Quaternion Rotation() const { return Engine::Math::Euler(0, _angle, 0); }

    void Snap(float angle) { _angle = _targetAngle = angle; }
    /// Takes up a heading that the object was given directly, unless another has been asked for.
    void Adopt(float angle);
    /// For this frame, it wins over FaceAlong.
    void Look(Engine::Quaternion rotation);
    void FaceAlong(Engine::Vector3 direction);
    /// Turns quickly but smoothly to a heading that another peer has reported.
    void Follow(float angle);

    void Update(float deltaTime);

private:
    float _angle = 0;
    float _targetAngle = 0;
    bool _lookRotationApplied = true;
};

} // namespace Orvane
