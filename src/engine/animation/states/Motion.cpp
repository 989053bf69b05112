/*
 * Works out which clips a motion plays, and how strongly, by walking a tree whose leaves are clips
 * and whose inner nodes are blends. Resolve must run first, since it turns parameter names into
 * the indices that Collect reads. Collect gives each child a share according to its distance from
 * the current parameter values, and then scales the shares to the weight that was asked for.
 */
#include "engine/animation/states/Motion.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/states/ClipOverrides.h"
#include "engine/animation/states/StateMachine.h"

namespace Orvane::Engine {

void Motion::Describe(TypeBuilder<Motion>& type) {
    type.Field("clip", &Motion::clip);
    type.Field("keys", &Motion::keys);
    type.Field("blend", &Motion::blend);
    type.Field("parameterX", &Motion::parameterX);
    type.Field("parameterY", &Motion::parameterY);
    type.Field("at", &Motion::at);
    type.Shorthand("clip");
}

void Motion::Resolve(const StateMachine& machine) {
    if (blend.empty())
        return;
    _indexX = machine.RequireParameter(parameterX);
    _indexY = parameterY.empty() ? -1 : machine.RequireParameter(parameterY);
    for (Motion& child : blend) {
        // On a line Collect measures at y = 0, so a stray y would distort the distances between
        // children.
        if (_indexY < 0)
            child.at.y = 0;
        child.Resolve(machine);
    }
}

void Motion::Collect(std::span<const float> parameters, const ClipOverrides& overrides, float weight,
                     std::vector<ClipSample>& samples) const {
    if (blend.empty()) {
        // A leaf with no clip adds no sample, and its share is not handed to the others.
        if (const AnimationClip* chosen = ChooseClip(overrides))
            samples.push_back({.clip = chosen, .weight = weight});
        return;
    }

    const Vector2 point(parameters[_indexX], _indexY < 0 ? 0 : parameters[_indexY]);
    // The list may already hold samples of other motions, which the scaling below must leave
    // alone.
    const size_t first = samples.size();
    float total = 0;
    for (const Motion& child : blend) {
        const float share = ShareOf(child, point);
        if (share > 0)
            child.Collect(parameters, overrides, share, samples);
        total += share;
    }
    // In a plane the shares need not add up to 1. With children at (0, 0), (1, 0) and (0, 1), the
    // point (0.5, 0.5) gives each 0.5, so dividing by 1.5 leaves a third each. The total cannot be
    // 0 here, as samples come only from children with a share above 0.
    for (ClipSample& sample : std::span(samples).subspan(first))
        sample.weight *= weight / total;
}

const AnimationClip* Motion::ChooseClip(const ClipOverrides& overrides) const {
    for (const std::string& key : keys) {
        if (const AnimationClip* supplied = overrides.Find(key))
            return supplied;
    }
    return clip;
}

// A child's share falls from 1 at its own place to 0 at each neighbour's. On a line that is plain interpolation; in
// a plane it needs no triangulation, and stays sensible outside the children's hull.
float Motion::ShareOf(const Motion& child, Vector2 point) const {
    float share = 1;
    for (const Motion& other : blend) {
        const Vector2 towardsOther = other.at - child.at;
        // Skips the child itself and any other at the same place, where the division would be by
        // zero.
        if (towardsOther == Vector2())
            continue;
        // For a child at 0 with a neighbour at 1, the value 0.25 gives 1 - 0.25 = 0.75. Beyond the
        // outermost child the result would exceed 1, but the starting share caps it.
        share = std::min(share, 1 - Math::Dot(point - child.at, towardsOther) / Math::SqrLength(towardsOther));
        if (share <= 0)
            return 0;
    }
    return share;
}

} // namespace Orvane::Engine
