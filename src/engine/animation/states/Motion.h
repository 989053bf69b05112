#pragma once

#include "engine/animation/PoseRecipe.h"
#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

class ClipOverrides;
class StateMachine;

/// What a state plays: one clip, or a blend of other motions by one or two parameters.
struct Motion {
    /// Played unless one of the keys has been given a clip.
    AnimationClip* clip = nullptr;
    /// The names under which code supplies the clip, in order of preference; see ClipOverrides.
    std::vector<std::string> keys;

    std::vector<Motion> blend;
    std::string parameterX;
    /// Empty for a blend along a line.
    std::string parameterY;
    /// Within a blend, the values of the parameters at which this motion plays alone.
    Vector2 at;

    static void Describe(TypeBuilder<Motion>& type);

    /// Looks the parameters up; throws std::invalid_argument for an unknown one.
    void Resolve(const StateMachine& machine);
    /// Appends the clips that play for these values, with weights that add up to `weight` at most.
    void Collect(std::span<const float> parameters, const ClipOverrides& overrides, float weight,
                 std::vector<ClipSample>& samples) const;

private:
    const AnimationClip* ChooseClip(const ClipOverrides& overrides) const;
    float ShareOf(const Motion& child, Vector2 point) const;

    int _indexX = -1;
    int _indexY = -1;
};

} // namespace Orvane::Engine
