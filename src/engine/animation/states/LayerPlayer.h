#pragma once

#include "engine/animation/FadeStack.h"
#include "engine/animation/states/StateMachine.h"

namespace Orvane::Engine {

/// Where one animator is in one layer of its state machine.
class LayerPlayer {
public:
    /// What the layers of one animator share.
    struct Context {
        std::span<const float> parameters;
        const ClipOverrides& overrides;
    };

    LayerPlayer(const StateMachine& machine, const StateMachine::Layer& layer);

    const StateMachine::Layer& Layer() const { return *_layer; }
    /// During a fade, the state that is fading in.
    const StateMachine::State& State() const { return *_visits.Newest().state; }
    /// How much of the state has played; above 1 once it has looped.
    float NormalizedTime() const { return _visits.Newest().progress; }
    bool IsFading() const { return _visits.IsFading(); }

    void Enter(const StateMachine::State& state, float normalizedTime, float fadeSeconds);
    /// Takes the transition that is due, if any, and returns whether there was one.
    bool TakeTransition(const Context& context);
    void Advance(float seconds, const Context& context, PoseRecipe& recipe);

private:
    /// One stay in a state.
    struct Visit {
        const StateMachine::State* state = nullptr;
        /// In fractions of the motion's length, which keeps the clips of a blend in step.
        Playhead playhead;
        float progress = 0;
    };

    const StateMachine::Transition* FindFromAnyState(const Context& context);
    const StateMachine::Transition* FindExit(const Visit& visit, const Context& context);
    bool IsDue(const StateMachine::Transition& transition, const Visit& visit, const Context& context);
    /// Fills `_samples` with the state's clips, and returns their average length.
    float CollectClips(const StateMachine::State& state, const Context& context);

    const StateMachine* _machine;
    const StateMachine::Layer* _layer;
    FadeStack<Visit> _visits;
    std::vector<ClipSample> _samples;
};

} // namespace Orvane::Engine
