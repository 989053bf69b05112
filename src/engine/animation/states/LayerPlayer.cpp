/*
 * Plays one layer of a state machine as a stack of visits, where the newest is the current state
 * and older ones are fading out. TakeTransition decides whether to push a new visit; Advance then
 * moves the visits on and writes their weighted clips to the recipe. Time is kept as a fraction of
 * the motion's length, which CollectClips works out afresh from the parameters. `_samples` is
 * scratch space that each call of CollectClips overwrites.
 */
#include "engine/animation/states/LayerPlayer.h"

#include "engine/animation/AnimationClip.h"

namespace Orvane::Engine {

LayerPlayer::LayerPlayer(const StateMachine& machine, const StateMachine::Layer& layer)
    : _machine(&machine), _layer(&layer) {
    // Needs at least one state, which StateMachine::OnLoaded makes sure of.
    Enter(layer.states.front(), 0, 0);
}

void LayerPlayer::Enter(const StateMachine::State& state, float normalizedTime, float fadeSeconds) {
    // The start time also counts as progress: a state entered at 0.5 has only half its length to
    // go before an exit time of 1.
    _visits.Push({&state, {.time = normalizedTime}, normalizedTime}, fadeSeconds);
}

bool LayerPlayer::TakeTransition(const Context& context) {
    const StateMachine::Transition* taken = FindFromAnyState(context);
    if (!taken)
        taken = FindExit(_visits.Newest(), context);
    if (!taken)
        return false;

    // A state that would be left at once is passed through unseen, so that one state can serve as a junction.
    // The count keeps a circle of such states from hanging the frame.
    Visit next{&_layer->states[taken->toIndex]};
    for (size_t passed = 0; passed < _layer->states.size(); ++passed) {
        const StateMachine::Transition* onward = FindExit(next, context);
        // A state that is passed through has a progress of 0, so an exit time above 0 holds it if
        // it has a clip. A transition that waits for a trigger also ends the walk, or one trigger
        // could carry the layer through several states in a single step.
        if (!onward || _machine->WaitsForTrigger(*onward))
            break;
        next.state = &_layer->states[onward->toIndex];
    }
    // The fade is that of the first transition; those of the states passed through are not used.
    Enter(*next.state, 0, taken->fadeSeconds);
    return true;
}

void LayerPlayer::Advance(float seconds, const Context& context, PoseRecipe& recipe) {
    _visits.Advance(seconds);
    recipe.BeginLayer({_layer->weight, _layer->mask, _layer->isAdditive});
    for (auto& [visit, weight] : _visits) {
        const StateMachine::State& state = *visit.state;
        const float length = CollectClips(state, context);
        const float rate = state.speedParameterIndex < 0 ? 1 : context.parameters[state.speedParameterIndex];
        // With 0.1 seconds, a speed of 1, a rate of 2 and a length of 0.8, the visit moves on by
        // 0.25. A state without a clip has no length to divide by, and stands still.
        const float distance = length > 0 ? seconds * state.speed * rate / length : 0;
        visit.playhead.Advance(distance, 1, state.wrapMode);
        // Unlike the playhead, progress is not wrapped, so exit times above 1 can wait for several
        // loops.
        visit.progress += distance;
        for (const ClipSample& sample : _samples) {
            const float clipLength = sample.clip->Length();
            // The shared fraction is scaled by each clip's own length: at 0.5, a clip of 1 second
            // is at 0.5 seconds and one of 0.8 at 0.4.
            recipe.Add({sample.clip, visit.playhead.time * clipLength, visit.playhead.step * clipLength,
                        sample.weight * weight});
        }
    }
}

const StateMachine::Transition* LayerPlayer::FindFromAnyState(const Context& context) {
    for (const StateMachine::Transition& transition : _layer->fromAnyState) {
        // A plain condition can hold for many steps, and would restart the state in each of them
        // if it could lead back to where the layer already is.
        const bool isThere = &_layer->states[transition.toIndex] == &State();
        if ((!isThere || _machine->WaitsForTrigger(transition)) && IsDue(transition, _visits.Newest(), context))
            return &transition;
    }
    return nullptr;
}

const StateMachine::Transition* LayerPlayer::FindExit(const Visit& visit, const Context& context) {
    for (const StateMachine::Transition& transition : visit.state->transitions) {
        if (IsDue(transition, visit, context))
            return &transition;
    }
    return nullptr;
}

bool LayerPlayer::IsDue(const StateMachine::Transition& transition, const Visit& visit, const Context& context) {
    const auto holds = [&](const StateMachine::Condition& condition) { return condition.Holds(context.parameters); };
    if (!std::ranges::all_of(transition.conditions, holds))
        return false;
    // The length is looked up only when the exit time has not been reached. This overwrites
    // `_samples`, so nobody may rely on them across a call.
    return !transition.exitTime || visit.progress >= *transition.exitTime || CollectClips(*visit.state, context) <= 0;
}

float LayerPlayer::CollectClips(const StateMachine::State& state, const Context& context) {
    _samples.clear();
    state.motion.Collect(context.parameters, context.overrides, 1, _samples);
    float length = 0;
    float weight = 0;
    for (const ClipSample& sample : _samples) {
        length += sample.clip->Length() * sample.weight;
        weight += sample.weight;
    }
    // Weights may add up to less than 1 when part of a blend has no clip, hence the division.
    // Clips of 1 and 2 seconds at weights 0.75 and 0.25 average 1.25 seconds.
    return weight > 0 ? length / weight : 0;
}

} // namespace Orvane::Engine
