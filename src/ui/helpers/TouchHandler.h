#pragma once

#include "core/Vocabulary.h"

/// The gestures of two fingers.
namespace Orvane::TouchHandler {

inline constexpr float PINCH_TURN_RATIO = Math::PI / 2;

/// What two fingers did in one frame, in pixels and degrees. A part that did not change is 0 altogether.
struct Gesture {
    float turnAngleDelta = 0;
    float turnAngle = 0;
    float pinchDistanceDelta = 0;
    float pinchDistance = 0;
    /// How far both moved up, or down.
    float sweepDistanceDelta = 0;

    bool operator==(const Gesture&) const = default;
};

/// Nothing unless exactly two fingers are down and one of them has moved.
Gesture Calculate();
/// The direction from one point to the other, counter-clockwise from the X axis, in [0, 360).
float Angle(Vector2 pos1, Vector2 pos2);

} // namespace Orvane::TouchHandler
