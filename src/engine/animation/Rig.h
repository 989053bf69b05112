#pragma once

#include <unordered_map>

#include "engine/scene/SceneObject.h"

namespace Orvane::Engine {

class AnimationClip;
class BoneMask;

/// An object's pose relative to its parent.
struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
};

/// A tree of objects as clips see it: numbered bones, found by name, with the poses in which they rest.
/// It is a snapshot, so what is attached to a bone later never becomes a bone itself.
class Rig {
public:
    static constexpr int NO_BONE = -1;

    struct Bone {
        Ref<SceneObject> object;
        int parent = NO_BONE;
        BonePose rest;
    };

    explicit Rig(SceneObject& root);

    /// The root first, and every parent before its children.
    const std::vector<Bone>& Bones() const { return _bones; }

    /// An empty name is the root's. Failing an exact match, case, punctuation and a "prefix:" do not count.
    int Find(const std::string& name) const;
    /// The bone of each of the clip's tracks.
    const std::vector<int>& BonesOf(const AnimationClip& clip);
    /// For each bone, whether the mask lets it move.
    const std::vector<bool>& CoverageOf(const BoneMask& mask);

private:
    void AddTree(SceneObject& object, int parent);

    std::vector<Bone> _bones;
    std::unordered_map<std::string, int> _byName;
    std::unordered_map<std::string, int> _byLooseName;
    std::unordered_map<const AnimationClip*, std::vector<int>> _clipBones;
    std::unordered_map<const BoneMask*, std::vector<bool>> _coverage;
};

} // namespace Orvane::Engine
