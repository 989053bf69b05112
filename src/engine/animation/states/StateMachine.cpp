/*
 * Loads the authored rules and checks them, replacing the names of states and parameters with
 * indices so that playing needs no lookup by text. OnLoaded drives this: it gathers the parameter
 * names, then resolves each layer's transitions, motions and speed parameters. A name that cannot
 * be found, or a layer without states, throws std::invalid_argument. Holds and WaitsForTrigger
 * rely on the indices found then.
 */
#include "engine/animation/states/StateMachine.h"

#include "engine/animation/BoneMask.h"

namespace Orvane::Engine {

void StateMachine::Parameter::Describe(TypeBuilder<Parameter>& type) {
    type.Name("StateMachineParameter");
    type.Field("name", &Parameter::name);
    type.Field("kind", &Parameter::kind);
    type.Field("value", &Parameter::value);
    type.Shorthand("name");
}

void StateMachine::Condition::Describe(TypeBuilder<Condition>& type) {
    type.Name("StateMachineCondition");
    type.Field("parameter", &Condition::parameter);
    type.Field("test", &Condition::test);
    type.Field("value", &Condition::value);
    type.Shorthand("parameter");
}

bool StateMachine::Condition::Holds(std::span<const float> values) const {
    // The values must be in the order of the machine's `parameters`, as the index was found there.
    const float actual = values[parameterIndex];
    switch (test) {
    case Test::IsSet:
        // Flags are floats too, and any value but 0 counts as set.
        return actual != 0;
    case Test::IsClear:
        return actual == 0;
    case Test::Above:
        return actual > value;
    case Test::Below:
        return actual < value;
    case Test::Equals:
        // The comparison is exact, without a tolerance, which suits whole numbers and flags better
        // than a value that changes smoothly.
        return actual == value;
    case Test::Differs:
        return actual != value;
    }
    // Reached only if `test` holds a number that is none of the enumerators; such a condition
    // never holds.
    return false;
}

// `toIndex` is not described, because loading derives it from `to`.
void StateMachine::Transition::Describe(TypeBuilder<Transition>& type) {
    type.Name("StateMachineTransition");
    type.Field("to", &Transition::to);
    type.Field("conditions", &Transition::conditions);
    type.Field("exitTime", &Transition::exitTime);
    type.Field("fadeSeconds", &Transition::fadeSeconds);
}

void StateMachine::State::Describe(TypeBuilder<State>& type) {
    type.Name("StateMachineState");
    type.Field("name", &State::name);
    type.Field("motion", &State::motion);
    type.Field("wrapMode", &State::wrapMode);
    type.Field("speed", &State::speed);
    type.Field("speedParameter", &State::speedParameter);
    type.Field("transitions", &State::transitions);
}

void StateMachine::Layer::Describe(TypeBuilder<Layer>& type) {
    type.Name("StateMachineLayer");
    type.Field("name", &Layer::name);
    type.Field("weight", &Layer::weight);
    type.Field("mask", &Layer::mask);
    type.Field("isAdditive", &Layer::isAdditive);
    type.Field("states", &Layer::states);
    type.Field("fromAnyState", &Layer::fromAnyState);
}

int StateMachine::Layer::FindState(AnimationName stateName) const {
    // Hashes the state names again on each call and compares the hashes. Of two states with the
    // same name, the first is found.
    const auto found =
        std::ranges::find(states, stateName, [](const State& state) { return AnimationName(state.name); });
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

void StateMachine::Describe(TypeBuilder<StateMachine>& type) {
    type.Field("parameters", &StateMachine::parameters);
    type.Field("layers", &StateMachine::layers);
}

int StateMachine::RequireParameter(const std::string& name) const {
    // The text is converted to an AnimationName here, so the lookup compares numbers.
    const int index = FindParameter(name);
    if (index < 0)
        throw std::invalid_argument(fmt::format("there is no parameter \"{}\"", name));
    return index;
}

// Asks whether a trigger is among the conditions, not whether it is set. LayerPlayer uses this to
// let a transition restart its own state, and to stop passing through states.
bool StateMachine::WaitsForTrigger(const Transition& transition) const {
    return std::ranges::any_of(transition.conditions, [&](const Condition& condition) {
        return parameters[condition.parameterIndex].kind == Parameter::Kind::Trigger;
    });
}

void StateMachine::OnLoaded() {
    // This must come before any resolving, since RequireParameter searches these names and would
    // otherwise find none. They keep the order of `parameters`, so an index into one fits the
    // other.
    for (const Parameter& parameter : parameters)
        _parameterNames.emplace_back(parameter.name);
    for (Layer& layer : layers) {
        // LayerPlayer enters the first state as soon as it is built, so an empty layer has to be
        // refused here.
        if (layer.states.empty())
            throw std::invalid_argument(fmt::format("the layer \"{}\" has no states", layer.name));
        Resolve(layer, layer.fromAnyState);
        for (State& state : layer.states) {
            state.motion.Resolve(*this);
            // Without a name the index stays -1, which LayerPlayer takes as a rate of 1.
            if (!state.speedParameter.empty())
                state.speedParameterIndex = RequireParameter(state.speedParameter);
            Resolve(layer, state.transitions);
        }
    }
}

void StateMachine::Resolve(const Layer& layer, std::vector<Transition>& transitions) const {
    for (Transition& transition : transitions) {
        // The search covers this layer alone, so a transition cannot lead into another. With the
        // states Idle, Walk and Run, a transition to Run gets 2. The index is a position in
        // `states`, so reordering them after loading would make it point elsewhere.
        transition.toIndex = layer.FindState(transition.to);
        if (transition.toIndex < 0)
            throw std::invalid_argument(fmt::format("the layer \"{}\" has no state \"{}\"", layer.name, transition.to));
        for (Condition& condition : transition.conditions)
            condition.parameterIndex = RequireParameter(condition.parameter);
    }
}

} // namespace Orvane::Engine
