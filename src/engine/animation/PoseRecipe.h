#pragma once

#include <span>
#include <vector>

namespace Orvane::Engine {

class AnimationClip;
class BoneMask;

/// One moment of one clip.
struct ClipSample {
    const AnimationClip* clip = nullptr;
    /// Within the clip's length.
    float time = 0;
    /// The seconds of the clip that the last step covered, which is what root motion follows.
    float step = 0;
    float weight = 1;
};

/// How a layer acts on those before it.
struct LayerBlend {
    float weight = 1;
    /// Null for the whole body.
    const BoneMask* mask = nullptr;
    /// Adds the clips' change since their first frame, instead of replacing the pose.
    bool isAdditive = false;
};

/// What a pose is made of. Writing it is cheap, so it is kept current even while nobody needs the pose itself.
///
/// The samples of a layer are averaged by weight. Where they weigh less than 1 together, the layers before show
/// through, and under the first layer lies the rest pose.
class PoseRecipe {
public:
    struct Layer {
        LayerBlend blend;
        size_t firstSample = 0;
        size_t sampleCount = 0;
    };

    void Clear() {
        _layers.clear();
        _samples.clear();
    }

    void BeginLayer(LayerBlend blend = {}) { _layers.push_back({blend, _samples.size()}); }

    /// Adds to the last layer. A sample without a clip or a weight is dropped.
    void Add(const ClipSample& sample) {
        if (!sample.clip || !(sample.weight > 0))
            return;
        if (_layers.empty())
            BeginLayer();
        _samples.push_back(sample);
        ++_layers.back().sampleCount;
    }

    std::span<const Layer> Layers() const { return _layers; }
    std::span<const ClipSample> SamplesOf(const Layer& layer) const {
        return std::span(_samples).subspan(layer.firstSample, layer.sampleCount);
    }

private:
    std::vector<Layer> _layers;
    std::vector<ClipSample> _samples;
};

} // namespace Orvane::Engine
