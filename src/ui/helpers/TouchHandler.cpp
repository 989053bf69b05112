#include "ui/helpers/TouchHandler.h"

#include "engine/input/Input.h"

namespace Orvane::TouchHandler {

Gesture Calculate() {
    Gesture gesture;
    const std::span<const Engine::Touch> touches = Engine::Input::Touches();
    if (touches.size() != 2 || std::ranges::count(touches, Engine::TouchPhase::Moved, &Engine::Touch::phase) == 0)
        return gesture;
    const Engine::Touch& first = touches[0];
    const Engine::Touch& second = touches[1];
    const Vector2 firstBefore = first.position - first.delta;
    const Vector2 secondBefore = second.position - second.delta;

    const float spread = Math::Distance(first.position, second.position);
    gesture.pinchDistanceDelta = spread - Math::Distance(firstBefore, secondBefore);
    gesture.pinchDistance = gesture.pinchDistanceDelta == 0 ? 0 : spread;

    constexpr float SLIGHTEST_SWEEP = 0.1f;
    const auto [lower, higher] = std::minmax(first.delta.y, second.delta.y);
    if (lower > SLIGHTEST_SWEEP || higher < -SLIGHTEST_SWEEP)
        gesture.sweepDistanceDelta = (lower + higher) / 2;

    const float angle = Angle(first.position, second.position);
    gesture.turnAngleDelta = Math::DeltaAngle(Angle(firstBefore, secondBefore), angle) * PINCH_TURN_RATIO;
    gesture.turnAngle = gesture.turnAngleDelta == 0 ? 0 : angle;
    return gesture;
}

float Angle(Vector2 pos1, Vector2 pos2) {
    const float angle = Math::Angle(pos2 - pos1, Vector2(1, 0));
    return pos2.y < pos1.y ? 360 - angle : angle;
}

} // namespace Orvane::TouchHandler
