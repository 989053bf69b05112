/*
 * Keeps a current and a wanted heading: requests change the wanted one, and Update brings the
 * current one to it.
 */
#include "entities/movement/YawTurner.h"

#include "core/Vocabulary.h"

namespace Orvane {

void YawTurner::Adopt(float angle) {
    // Equal angles mean that no turn is pending.
    if (_targetAngle == _angle)
        _targetAngle = angle;
    _angle = angle;
}

void YawTurner::Look(Quaternion rotation) {
    if (!Math::IsFinite(rotation))
        return;
    _targetAngle = Math::ToEuler(rotation).y;
    // FaceAlong is held off until the next Update sets the flag again.
    _lookRotationApplied = false;
}

void YawTurner::FaceAlong(Vector3 direction) {
    if (_lookRotationApplied && (direction.x != 0 || direction.z != 0))
        _targetAngle = Math::Repeat(std::atan2(direction.x, direction.z) * Math::RAD_TO_DEG, 360);
}

void YawTurner::Follow(float angle) {
    _targetAngle = angle;
    // An update of one fixed step then covers the whole remaining angle, a shorter one a part.
    turnSpeed = 1 / Time::FIXED_DELTA_TIME;
}

void YawTurner::Update(float deltaTime) {
    constexpr float CLOSE_ENOUGH = 1;
    // With a turnSpeed of 10 and a frame of 0.02 s, a turn from 0 to 90 covers a fifth, so 18
    // degrees.
    const float remaining = Math::DeltaAngle(_angle, _targetAngle);
    if (turnSpeed <= 0)
        _angle = _targetAngle;
    else if (std::abs(remaining) > CLOSE_ENOUGH)
        _angle = Math::Repeat(_angle + remaining * Math::Clamp01(turnSpeed * deltaTime), 360);
    _lookRotationApplied = true;
}

} // namespace Orvane
