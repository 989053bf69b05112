/*
 * Chooses the movement state of one layer from the condition of the model and cross-fades to its
 * clip. PrepareForNewState picks an entry and hands it to Enter, which adds a clip node to the
 * mixer when the clip changes. UpdateState then moves the weights, drops faded clips, and ends
 * jumps and landings by elapsed time. _node is the newest input of the mixer, and _playing points
 * into the table, so the table must outlive the layer.
 */
#include "models/backends/playables/StateLayer.h"

#include "engine/animation/AnimationClip.h"
#include "models/backends/playables/PlayableCharacterModel.h"

namespace Orvane::GameData::Model::Playables {
namespace {

/// The ends of the keys of one stance.
struct StanceSuffixes {
    std::string_view moving;
    std::string_view idle;
};

StanceSuffixes SuffixesFor(MovementState state, ExtraMovementState extraState) {
    if (Has(state, MovementState::IsUnderWater))
        return {MOVE_TYPE_SWIM, CLIP_SWIM_IDLE};
    switch (extraState) {
    case ExtraMovementState::IsSprinting:
        return {MOVE_TYPE_SPRINT, CLIP_IDLE};
    case ExtraMovementState::IsWalking:
        return {MOVE_TYPE_WALK, CLIP_IDLE};
    case ExtraMovementState::IsCrouching:
        return {MOVE_TYPE_CROUCH, CLIP_CROUCH_IDLE};
    case ExtraMovementState::IsCrawling:
        return {MOVE_TYPE_CRAWL, CLIP_CRAWL_IDLE};
    default:
        return {{}, CLIP_IDLE};
    }
}

Engine::WrapMode WrapModeFor(std::string_view key) {
    // Only the end of the key is compared, so "Sword__Dead" plays once just as "__Dead" does.
    const bool hasEnd = key.ends_with(CLIP_DEAD) || key.ends_with(CLIP_JUMP) || key.ends_with(CLIP_LANDED);
    return hasEnd ? Engine::WrapMode::Once : Engine::WrapMode::Loop;
}

} // namespace

StateLayer::StateLayer(const PlayableCharacterModel& model, const StateTable& table, Engine::LayerNode& layers,
                       size_t index)
    : _model(model), _table(table), _mixer(layers.Connect(index, std::make_unique<Engine::BlendNode>())),
      _blend(layers.layers[index].blend) {}

void StateLayer::PrepareForNewState() {
    // Nothing new is chosen until the newest clip has its full weight, so the mixer holds two
    // clips at most. A jump that is Starting during a fade waits until the fade is over.
    if (_table.IsEmpty() || (_node && _mixer.inputs.back().weight < 1))
        return;
    const StateTable::Entry* entry = ChooseState();
    if (!entry)
        entry = FindState(CLIP_IDLE);
    if (!entry)
        _playElapsed = 0;
    else if (entry != _playing || _forcePlay)
        Enter(*entry);
}

const StateTable::Entry* StateLayer::FindState(std::string_view name) const {
    const StateTable::Entry* own = _table.Find({_weaponTypeId, name});
    return own ? own : _table.Find({name});
}

const StateTable::Entry* StateLayer::ChooseState() {
    if (_model.IsDead()) {
        _jump = PlayingJumpState::None;
        return FindState(CLIP_DEAD);
    }
    if (_jump == PlayingJumpState::Starting) {
        // Without a jump state nothing would end the jump, so the layer falls instead.
        const StateTable::Entry* jump = FindState(CLIP_JUMP);
        _jump = jump ? PlayingJumpState::Playing : PlayingJumpState::None;
        // While the jump plays, the check for falling below is not reached. Clearing the flag now
        // gives a landing even to a jump that is back on the ground when it ends.
        _isPreviouslyGrounded = false;
        _forcePlay = true;
        return jump;
    }
    if (_jump == PlayingJumpState::Playing)
        return _playing;

    const bool isGrounded = Has(_model.GetMovementState(), MovementState::IsGrounded);
    if (!isGrounded && !Has(_model.GetMovementState(), MovementState::IsUnderWater)) {
        _isPreviouslyGrounded = false;
        return FindState(CLIP_FALL);
    }
    if (_isLanding)
        return _playing;
    // The exchange runs only on the ground and sets the flag, so a landing is chosen once for each
    // touchdown.
    if (isGrounded && !std::exchange(_isPreviouslyGrounded, true)) {
        if (const StateTable::Entry* landed = FindState(CLIP_LANDED)) {
            _isLanding = true;
            return landed;
        }
    }
    return ChooseGroundState();
}

const StateTable::Entry* StateLayer::ChooseGroundState() const {
    using enum MovementState;
    const MovementState state = _model.GetMovementState();
    const StanceSuffixes suffixes = SuffixesFor(state, _model.GetExtraMovementState());
    if (!HasDirectionMovement(state) || !(_model.MoveAnimationSpeedMultiplier() > 0))
        return FindState(suffixes.idle);

    const std::string_view along = Has(state, Forward) ? DIR_FORWARD : Has(state, Backward) ? DIR_BACKWARD : "";
    const std::string_view across = Has(state, Left) ? DIR_LEFT : Has(state, Right) ? DIR_RIGHT : "";
    // The way of moving counts for more than the weapon. Sprinting forward and left with "Sword"
    // tries "SwordForwardLeft__Sprint", "ForwardLeft__Sprint", "SwordForwardLeft" and
    // "ForwardLeft"; if none is there, PrepareForNewState uses the idle state.
    for (const std::string_view gait : {suffixes.moving, std::string_view()}) {
        for (const std::string_view weaponTypeId : {std::string_view(_weaponTypeId), std::string_view()}) {
            if (const StateTable::Entry* entry = _table.Find({weaponTypeId, along, across, gait}))
                return entry;
        }
    }
    return nullptr;
}

void StateLayer::Enter(const StateTable::Entry& entry) {
    const auto& [key, state] = entry;
    _playing = &entry;
    _forcePlay = false;
    // Two states that share a clip play on without a seam.
    if (!_node || _node->clip != state.clip) {
        _node = &_mixer.Add(std::make_unique<Engine::ClipNode>(state.clip), _node ? 0 : 1);
        _playElapsed = 0;
    }
    _node->wrapMode = WrapModeFor(key);
    _blend.mask = state.avatarMask;
    _blend.isAdditive = state.isAdditive;

    const float rate = RateOrOne(state.animSpeedRate);
    _clipSpeed = rate * RateOrOne(_model.MoveAnimationSpeedMultiplier());
    // The fade shortens as the clip speeds up: with a rate of 2 and a multiplier of 1, a
    // transition of 0.1 seconds takes 0.05, and a clip of 1 second counts as 0.5 long.
    _transitionDuration = _model.TransitionDurationOf(state) / _clipSpeed;
    _clipLength = state.clip->Length() / rate;
}

void StateLayer::UpdateState(float deltaTime, bool isFreeze) {
    if (!_node)
        return;
    _node->speed = isFreeze ? 0 : _clipSpeed;
    // The newest clip gains what the other loses. With a step of 0.25, weights of 0 and 1 become
    // 0.25 and 0.75, and after four such updates the old clip is dropped. Freezing does not halt
    // the fade.
    const float step = FadeStep(deltaTime, _transitionDuration);
    for (Engine::BlendNode::Input& input : _mixer.inputs)
        input.weight = Math::Clamp01(input.weight + (input.node.get() == _node ? step : -step));
    if (_mixer.inputs.back().weight >= 1)
        DropFadedInputs();

    _playElapsed += deltaTime;
    if (_playElapsed >= _clipLength) {
        _isLanding = false;
        if (_jump == PlayingJumpState::Playing)
            _jump = PlayingJumpState::None;
    }
}

void StateLayer::SkipToEnd() {
    if (!_node)
        return;
    // This lasts until the next UpdateState, which sets the speed again.
    _node->speed = 0;
    _node->playhead.time = _node->clip->Length();
    _mixer.inputs.back().weight = 1;
    DropFadedInputs();
}

void StateLayer::DropFadedInputs() {
    // There must be at least one input, which both callers make sure of by checking _node. The
    // input that is kept is the one of _node, so that pointer stays valid.
    _mixer.inputs.erase(_mixer.inputs.begin(), _mixer.inputs.end() - 1);
}

} // namespace Orvane::GameData::Model::Playables
