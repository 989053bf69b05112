#pragma once

#include <vector>

namespace Orvane {

/// How a model times one attack, reload or skill activation, at the normal play speed.
struct ActionTiming {
    /// Whether the model has an animation for the request.
    bool found = false;
    /// The variant, for an attack.
    int animationIndex = 0;
    float animSpeedRate = 1;
    /// For each hit or effect, the seconds since the one before; the first counts from the start.
    std::vector<float> triggerDurations{0.0f};
    /// Seconds from the start.
    float totalDuration = 0;
};

} // namespace Orvane
