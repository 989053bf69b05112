#pragma once

#include "engine/animation/MixerGraph.h"
#include "models/backends/playables/CacheData.h"

namespace Orvane::GameData::Model::Playables {

/// One of the two layers that follow a character's movement: it chooses a state from its table, and fades to it.
class StateLayer {
public:
    /// Gives the layer its mixer.
    StateLayer(const PlayableCharacterModel& model, const StateTable& table, Engine::LayerNode& layers, size_t index);

    /// Blends the clips of the states that the layer has faded between.
    const Engine::BlendNode& Mixer() const { return _mixer; }
    /// Empty for the default states.
    const std::string& WeaponTypeId() const { return _weaponTypeId; }
    /// An id that the table does not know counts as none.
    void SetWeaponTypeId(std::string_view id) { _weaponTypeId = _table.Knows(id) ? id : ""; }
    /// The key of the state that plays; empty before the first.
    std::string_view PlayingStateId() const { return _playing ? _playing->first : std::string_view(); }

    void PlayJump() { _jump = PlayingJumpState::Starting; }
    /// Takes the state's speed and mask anew, even if the state stays the same.
    void ForcePlay() { _forcePlay = true; }

    /// Waits until the fade that is running has finished.
    void PrepareForNewState();
    void UpdateState(float deltaTime, bool isFreeze);
    /// Shows the last frame of the state, and nothing else.
    void SkipToEnd();

private:
    enum class PlayingJumpState { None, Starting, Playing };

    /// The weapon type's state of that name, or the default one.
    const StateTable::Entry* FindState(std::string_view name) const;
    const StateTable::Entry* ChooseState();
    const StateTable::Entry* ChooseGroundState() const;
    void Enter(const StateTable::Entry& entry);
    void DropFadedInputs();

    const PlayableCharacterModel& _model;
    const StateTable& _table;
    Engine::BlendNode& _mixer;
    Engine::LayerBlend& _blend;
    /// The mixer's last input.
    Engine::ClipNode* _node = nullptr;

    std::string _weaponTypeId;
    const StateTable::Entry* _playing = nullptr;
    bool _forcePlay = false;
    float _clipSpeed = 1;
    float _transitionDuration = 0;
    /// How long a jump or a landing lasts, and how much of that has passed.
    float _clipLength = 0;
    float _playElapsed = 0;
    PlayingJumpState _jump = PlayingJumpState::None;
    bool _isPreviouslyGrounded = true;
    bool _isLanding = false;
};

/// The weight that a fade gains in one step; all of it, for a fade that takes no time.
inline float FadeStep(float deltaTime, float fadeSeconds) {
    return fadeSeconds > 0 ? deltaTime / fadeSeconds : 1;
}

} // namespace Orvane::GameData::Model::Playables
