#pragma once

#include "engine/animation/PoseRecipe.h"
#include "engine/animation/Rig.h"

namespace Orvane::Engine {

class SpriteView;

/// How far an animation carried its owner in one step, in world space.
struct RootMotion {
    Vector3 translation;
    Quaternion rotation;
};

/// Turns recipes into the poses of one tree of objects. Every way of playing clips ends here.
class PoseMixer {
public:
    /// The tracks of `rootMotionBone`, if it is named, stay out of the pose and become root motion.
    explicit PoseMixer(SceneObject& root, const std::string& rootMotionBone = {});

    const Rig& GetRig() const { return _rig; }

    /// Writes only the properties that a clip has ever moved; the others are left to whoever else sets them.
    void Apply(const PoseRecipe& recipe);
    /// Costs one bone's tracks, not a pose.
    RootMotion MeasureRootMotion(const PoseRecipe& recipe);

private:
    /// The weighted sum of one property of one bone over the samples of a layer.
    struct Sum {
        Vector4 value;
        float weight = 0;
    };

    /// One for each AnimationTrack::Property.
    template <class T>
    using PerProperty = std::array<T, 3>;

    void AddSample(const ClipSample& sample, bool isAdditive);
    void BlendSums(const LayerBlend& blend);
    void WritePose();
    void ShowSprite(const PoseRecipe& recipe);
    RootMotion TravelOf(const ClipSample& sample);

    Rig _rig;
    int _rootMotionBone = Rig::NO_BONE;
    Ref<SpriteView> _spriteView;
    std::vector<BonePose> _pose;
    std::vector<PerProperty<Sum>> _sums;
    std::vector<PerProperty<bool>> _isAnimated;
};

} // namespace Orvane::Engine
