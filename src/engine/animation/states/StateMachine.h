#pragma once

#include "engine/animation/Playhead.h"
#include "engine/animation/states/AnimationName.h"
#include "engine/animation/states/Motion.h"

namespace Orvane::Engine {

class BoneMask;

/// Authored rules for which motion plays when, steered through named parameters. An Animator runs it.
///
/// The members that end in "Index" are filled in when it loads.
class StateMachine : public Asset {
public:
    struct Parameter {
        /// A trigger is a flag that holds for one step.
        enum class Kind { Float, Int, Bool, Trigger };

        std::string name;
        Kind kind = Kind::Float;
        /// At the start; 0 or 1 for a flag.
        float value = 0;

        static void Describe(TypeBuilder<Parameter>& type);
    };

    /// Content may write just the name of a flag that must be set.
    struct Condition {
        enum class Test { IsSet, IsClear, Above, Below, Equals, Differs };

        std::string parameter;
        Test test = Test::IsSet;
        float value = 0;
        int parameterIndex = 0;

        static void Describe(TypeBuilder<Condition>& type);

        bool Holds(std::span<const float> values) const;
    };

    struct Transition {
        std::string to;
        /// All must hold.
        std::vector<Condition> conditions;
        /// How much of the state must have played, where 1 is its whole length. A state without a clip always has.
        std::optional<float> exitTime;
        float fadeSeconds = 0.1f;
        int toIndex = 0;

        static void Describe(TypeBuilder<Transition>& type);
    };

    struct State {
        std::string name;
        Motion motion;
        WrapMode wrapMode = WrapMode::Loop;
        float speed = 1;
        /// A parameter that multiplies the speed.
        std::string speedParameter;
        /// The first that holds is taken.
        std::vector<Transition> transitions;
        int speedParameterIndex = -1;

        static void Describe(TypeBuilder<State>& type);
    };

    struct Layer {
        std::string name;
        float weight = 1;
        BoneMask* mask = nullptr;
        bool isAdditive = false;
        /// It starts in the first.
        std::vector<State> states;
        /// Tested before a state's own. Only one that waits for a trigger restarts the state that it leads to.
        std::vector<Transition> fromAnyState;

        static void Describe(TypeBuilder<Layer>& type);

        /// -1 when there is none.
        int FindState(AnimationName stateName) const;
    };

    std::vector<Parameter> parameters;
    /// Each lies over those before it.
    std::vector<Layer> layers;

    static void Describe(TypeBuilder<StateMachine>& type);

    /// -1 when there is none.
    int FindParameter(AnimationName name) const { return IndexOf(_parameterNames, name); }
    /// Throws std::invalid_argument when there is none.
    int RequireParameter(const std::string& name) const;
    bool WaitsForTrigger(const Transition& transition) const;

protected:
    void OnLoaded() override;

private:
    void Resolve(const Layer& layer, std::vector<Transition>& transitions) const;

    std::vector<AnimationName> _parameterNames;
};

} // namespace Orvane::Engine
