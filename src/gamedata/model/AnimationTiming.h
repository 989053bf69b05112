#pragma once

#include <span>
#include <vector>

namespace Orvane {

/// Where the length of an action comes from.
enum class AnimationDurationType { ByClipLength, ByFixedDuration };

/// Whether a skill has an animation of its own, or swings the weapon.
enum class SkillActivateAnimationType { UseActivateAnimation, UseAttackAnimation };

/// Throughout the animation data, a rate that is left at zero stands for the normal speed.
constexpr float RateOrOne(float rate) {
    return rate > 0 ? rate : 1;
}

/// Turns ascending fractions of a clip into the seconds from each trigger to the next, the first from the start.
/// Without any there is one trigger, at `singleRate`.
inline std::vector<float> TriggerIntervals(std::span<const float> rates, float singleRate, float clipLength) {
    if (rates.empty())
        return {clipLength * singleRate};
    std::vector<float> intervals;
    float previous = 0;
    for (const float rate : rates) {
        intervals.push_back(clipLength * (rate - previous));
        previous = rate;
    }
    return intervals;
}

} // namespace Orvane
