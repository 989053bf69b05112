/*
 * Builds and samples curves and colour gradients. Both Evaluate methods find the first key later
 * than the given time by binary search, so keys must be sorted, and blend from the one before it.
 * Where times coincide, the last such key takes over from that time on, which gives a hard edge.
 */
#include "engine/base/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace Orvane::Engine {

Curve Curve::Constant(float value) {
    return {{{0, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The zero default tangents ease both ends: from 0 to 1, a quarter of the way gives 0.15625.
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& from = next[-1];
    // Infinite tangents must be caught before they reach the arithmetic below.
    if (next == keys.end() || std::isinf(from.outTangent) || std::isinf(next->inTangent))
        return from.value;

    // A cubic Hermite segment.
    const float span = next->time - from.time;
    // The span is above zero, since next is later than time and from is not. Linear(0, 0, 2, 10)
    // at 0.5 has t = 0.25 and gives 1.5625 + 0.9375 = 2.5.
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - next->inTangent * t);
}

Color Gradient::Evaluate(float time) const {
    if (stops.empty())
        return Color::WHITE;
    const auto next = std::ranges::upper_bound(stops, time, {}, &Stop::time);
    if (next == stops.begin())
        return next->color;
    const Stop& from = next[-1];
    if (next == stops.end())
        return from.color;
    return Color::Lerp(from.color, next->color, Math::InverseLerp(from.time, next->time, time));
}

} // namespace Orvane::Engine
