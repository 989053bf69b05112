/*
 * Walks a tree of nodes once per evaluation: each parent passes its weight down, and clip nodes
 * advance their playheads and add samples to the recipe. The graph clears the recipe first and
 * shows it on the animator afterwards.
 */
#include "engine/animation/MixerGraph.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"

namespace Orvane::Engine {

void ClipNode::Evaluate(float seconds, float weight, PoseRecipe& recipe) {
    if (!clip)
        return;
    playhead.Advance(seconds * speed, clip->Length(), wrapMode);
    recipe.Add({clip, playhead.time, playhead.step, weight});
}

void BlendNode::Evaluate(float seconds, float weight, PoseRecipe& recipe) {
    // Weights multiply on the way down: an input of 0.5 in a blend of 0.4 adds 0.2.
    for (const Input& input : inputs)
        input.node->Evaluate(seconds, weight * input.weight, recipe);
}

void LayerNode::Evaluate(float seconds, float weight, PoseRecipe& recipe) {
    for (const auto& [node, blend] : layers) {
        if (!node)
            continue;
        // The incoming weight goes into the layer, so the node gets 1; passing it on as well would
        // count it twice.
        recipe.BeginLayer({blend.weight * weight, blend.mask, blend.isAdditive});
        node->Evaluate(seconds, 1, recipe);
    }
}

void ScriptNode::Evaluate(float seconds, float weight, PoseRecipe& recipe) {
    // Runs before the input, so its changes count in this same evaluation.
    PrepareFrame(seconds);
    if (_input)
        _input->Evaluate(seconds, weight, recipe);
}

MixerGraph::MixerGraph(std::string name, std::unique_ptr<MixerNode> source, Animator* output)
    : _name(std::move(name)), _source(std::move(source)), _output(output) {}

void MixerGraph::Evaluate(float seconds) {
    _recipe.Clear();
    _source->Evaluate(seconds, 1, _recipe);
    if (_isPlaying && _output && _output->IsActiveAndEnabled())
        _output->Show(_recipe);
}

} // namespace Orvane::Engine
