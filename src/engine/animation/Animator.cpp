/*
 * Runs the layers of a state machine and gathers them into one pose recipe for each step. The
 * controller is made on first use, so the other methods reach parameters and layers through
 * Controller, FindParameter or FindLayer. Parameters of every kind are floats, kept in the
 * machine's order, and _layers matches the machine's layers in the same way.
 */
#include "engine/animation/Animator.h"

namespace Orvane::Engine {

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Base<Animated>();
    type.Field("stateMachine", &Animator::stateMachine);
    type.Field("humanoidBones", &Animator::humanoidBones);
    type.Field("speed", &Animator::speed);
    type.Field("onStateEnter", &Animator::onStateEnter);
    type.Field("onStateExit", &Animator::onStateExit);
    // The operations bind to private wrappers that take just a string, since the public methods
    // take an AnimationName and, for Play, further arguments.
    type.Operation("SetTrigger", &Animator::FireTrigger);
    type.Operation("Play", &Animator::PlayState);
}

// Once a controller is held, a change of the stateMachine field has no effect here; SetController
// has to be called instead.
const std::shared_ptr<const ClipOverrides>& Animator::Controller() {
    if (!_controller && stateMachine)
        SetController(std::make_shared<ClipOverrides>(stateMachine));
    return _controller;
}

void Animator::SetController(std::shared_ptr<const ClipOverrides> controller) {
    const StateMachine* previous = _controller ? _controller->Machine() : nullptr;
    const StateMachine* machine = controller ? controller->Machine() : nullptr;
    // Both machine pointers are read above, before this line moves the argument away and lets go
    // of the old controller. A controller without a machine is stored as null.
    _controller = machine ? std::move(controller) : nullptr;
    // With the same machine only the replacement clips differ, so parameters and layers keep their
    // state.
    if (machine == previous)
        return;

    _parameters.clear();
    _layers.clear();
    if (!machine)
        return;
    for (const StateMachine::Parameter& parameter : machine->parameters)
        _parameters.push_back(parameter.value);
    for (const StateMachine::Layer& layer : machine->layers)
        _layers.emplace_back(*machine, layer);
}

float Animator::GetFloat(AnimationName name) {
    const float* parameter = FindParameter(name);
    return parameter ? *parameter : 0;
}

void Animator::SetFloat(AnimationName name, float value) {
    float* parameter = FindParameter(name);
    if (parameter && std::isfinite(value))
        *parameter = value;
}

void Animator::SetFloat(AnimationName name, float value, float dampSeconds, float deltaTime) {
    // Arriving exactly lets a blend drop the clips that it has left behind.
    constexpr float CLOSE_ENOUGH = 1e-3f;
    // The gap shrinks by a factor of e every dampSeconds. Going from 0 to 10 with both times at
    // 0.5, the gap falls from -10 to about -3.68, which sets 6.32. Without a damp time the value
    // is set at once.
    const float gap = dampSeconds > 0 ? (GetFloat(name) - value) * std::exp(-deltaTime / dampSeconds) : 0;
    SetFloat(name, std::abs(gap) < CLOSE_ENOUGH ? value : value + gap);
}

int Animator::LayerCount() {
    return Controller() ? Count(_layers) : 0;
}

std::string_view Animator::CurrentState(int layer) {
    const LayerPlayer* player = FindLayer(layer);
    return player ? player->State().name : std::string_view();
}

float Animator::NormalizedTime(int layer) {
    const LayerPlayer* player = FindLayer(layer);
    return player ? player->NormalizedTime() : 0;
}

void Animator::Play(AnimationName state, int layer, float normalizedTime, float fadeSeconds) {
    LayerPlayer* player = FindLayer(layer);
    const int index = player ? player->Layer().FindState(state) : -1;
    if (index < 0)
        return;
    // Taken before Enter, after which State() would name the new state. Playing the current state
    // enters it again but raises no events.
    const StateMachine::State& left = player->State();
    const StateMachine::State& entered = player->Layer().states[index];
    player->Enter(entered, std::isfinite(normalizedTime) ? normalizedTime : 0, fadeSeconds);
    if (&left != &entered)
        Announce(left.name, entered.name, layer);
}

SceneObject* Animator::Bone(HumanoidBone bone) {
    // The table is filled once, so later changes to humanoidBones are not seen. Each bone is first
    // looked up by its enum name, then the rig's own names replace those entries.
    if (_humanoidBones.empty()) {
        for (int id = 0; id < HUMANOID_BONE_COUNT; ++id)
            _humanoidBones.emplace_back(FindBone(EnumName(static_cast<HumanoidBone>(id))));
        for (const auto& [name, id] : humanoidBones)
            _humanoidBones.at(static_cast<size_t>(id)) = FindBone(name);
    }
    EnsurePose();
    return HasIndex(_humanoidBones, static_cast<int>(bone)) ? _humanoidBones[static_cast<size_t>(bone)] : nullptr;
}

void Animator::Show(const PoseRecipe& recipe) {
    BeginRecipe() = recipe;
    Present();
}

void Animator::Advance(float seconds) {
    if (!Controller())
        return;

    struct Change {
        const StateMachine::State& left;
        const StateMachine::State& entered;
        int layer;
    };
    std::vector<Change> changes;
    const LayerPlayer::Context context{_parameters, *_controller};
    PoseRecipe& recipe = BeginRecipe();
    for (int layer = 0; layer < Count(_layers); ++layer) {
        LayerPlayer& player = _layers[layer];
        // Has to be read before TakeTransition, which may change the current state.
        const StateMachine::State& before = player.State();
        if (player.TakeTransition(context))
            changes.push_back({before, player.State(), layer});
        // The transition comes first, so a newly entered state already advances in this step. A
        // negative speed counts as 0 and holds the layers still.
        player.Advance(seconds * std::max(speed, 0.0f), context, recipe);
    }
    // Triggers are cleared only after the loop over the layers, so that one trigger can cause a
    // transition in several of them.
    for (size_t index = 0; index < _parameters.size(); ++index) {
        if (_controller->Machine()->parameters[index].kind == StateMachine::Parameter::Kind::Trigger)
            _parameters[index] = 0;
    }
    Present();

    // Listeners run last, as they may do anything to the animator.
    for (const Change& change : changes)
        Announce(change.left.name, change.entered.name, change.layer);
}

// The pointer leads into _parameters, so it must not be kept across a change of machine, which
// refills that list.
float* Animator::FindParameter(AnimationName name) {
    const int index = Controller() ? _controller->Machine()->FindParameter(name) : -1;
    return index < 0 ? nullptr : &_parameters[index];
}

LayerPlayer* Animator::FindLayer(int layer) {
    return Controller() && HasIndex(_layers, layer) ? &_layers[layer] : nullptr;
}

// Listeners hear of the exit before the entry.
void Animator::Announce(const std::string& left, const std::string& entered, int layer) {
    onStateExit.Raise(left, layer);
    onStateEnter.Raise(entered, layer);
}

} // namespace Orvane::Engine
