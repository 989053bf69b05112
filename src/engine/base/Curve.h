#pragma once

#include <vector>

#include "engine/base/Color.h"

namespace Orvane::Engine {

/// A smooth function through keys in order of time, level before the first and after the last.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        /// The slopes on either side. An infinite one makes a step.
        float inTangent = 0;
        float outTangent = 0;
    };

    std::vector<Key> keys;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 without keys.
    float Evaluate(float time) const;
};

/// Colours blended between stops in order of time.
struct Gradient {
    struct Stop {
        float time = 0;
        Color color;
    };

    std::vector<Stop> stops;

    /// White without stops.
    Color Evaluate(float time) const;
};

} // namespace Orvane::Engine
