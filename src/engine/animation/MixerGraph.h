#pragma once

#include <memory>

#include "engine/animation/Playhead.h"
#include "engine/animation/PoseRecipe.h"
#include "engine/base/Ref.h"

namespace Orvane::Engine {

class Animator;

/// A node of a MixerGraph. Each owns its inputs.
class MixerNode {
public:
    virtual ~MixerNode() = default;

    /// Moves the clips below it on and adds them to the recipe, their weights scaled by `weight`.
    virtual void Evaluate(float seconds, float weight, PoseRecipe& recipe) = 0;
};

/// Plays one clip. Without a clip it holds its place and moves nothing.
class ClipNode : public MixerNode {
public:
    const AnimationClip* clip = nullptr;
    WrapMode wrapMode = WrapMode::Loop;
    float speed = 1;
    Playhead playhead;

    explicit ClipNode(const AnimationClip* played, WrapMode mode = WrapMode::Loop) : clip(played), wrapMode(mode) {}

    void Evaluate(float seconds, float weight, PoseRecipe& recipe) override;
};

/// Averages its inputs by weight. They may come and go between evaluations.
class BlendNode : public MixerNode {
public:
    struct Input {
        std::unique_ptr<MixerNode> node;
        float weight = 0;
    };

    std::vector<Input> inputs;

    template <class Node>
    Node& Add(std::unique_ptr<Node> node, float weight) {
        return static_cast<Node&>(*inputs.emplace_back(std::move(node), weight).node);
    }

    void Evaluate(float seconds, float weight, PoseRecipe& recipe) override;
};

/// Lays each input over those before it. It belongs at the top of a graph, below script nodes only.
class LayerNode : public MixerNode {
public:
    struct Layer {
        /// May be null.
        std::unique_ptr<MixerNode> node;
        LayerBlend blend;
    };

    std::vector<Layer> layers;

    explicit LayerNode(size_t layerCount) : layers(layerCount) {}

    /// Replaces the layer's input.
    template <class Node>
    Node& Connect(size_t layer, std::unique_ptr<Node> node) {
        return static_cast<Node&>(*(layers.at(layer).node = std::move(node)));
    }

    void Evaluate(float seconds, float weight, PoseRecipe& recipe) override;
};

/// Runs code that steers the nodes below it, at the start of each evaluation.
class ScriptNode : public MixerNode {
public:
    void Evaluate(float seconds, float weight, PoseRecipe& recipe) override;

protected:
    virtual void PrepareFrame(float seconds) = 0;

    template <class Node>
    Node& Connect(std::unique_ptr<Node> node) {
        return static_cast<Node&>(*(_input = std::move(node)));
    }

private:
    std::unique_ptr<MixerNode> _input;
};

/// A tree of nodes, built in code, that poses an animator's rig. Its time passes only in Evaluate.
class MixerGraph {
public:
    MixerGraph(std::string name, std::unique_ptr<MixerNode> source, Animator* output);

    const std::string& Name() const { return _name; }

    /// A graph starts stopped. It still advances then, but leaves the rig to others.
    bool IsPlaying() const { return _isPlaying; }
    void Play() { _isPlaying = true; }
    void Stop() { _isPlaying = false; }

    void Evaluate(float seconds);

private:
    std::string _name;
    std::unique_ptr<MixerNode> _source;
    Ref<Animator> _output;
    PoseRecipe _recipe;
    bool _isPlaying = false;
};

} // namespace Orvane::Engine
