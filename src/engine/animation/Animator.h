#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/HumanoidBone.h"
#include "engine/animation/states/ClipOverrides.h"
#include "engine/animation/states/LayerPlayer.h"

namespace Orvane::Engine {

/// Poses a rig from a state machine or a MixerGraph, and knows which of its bones are the humanoid ones.
///
/// A parameter, state or layer that the machine lacks is ignored, and reads as zero.
class Animator : public Animated {
public:
    StateMachine* stateMachine = nullptr;
    /// The rig's own names for humanoid bones, where they differ from those of HumanoidBone.
    OrderedMap<std::string, HumanoidBone> humanoidBones;
    /// Multiplies the time of the state machine.
    float speed = 1;
    /// With the name of the state and the index of its layer.
    Event<const std::string&, int> onStateEnter;
    Event<const std::string&, int> onStateExit;

    static void Describe(TypeBuilder<Animator>& type);

    /// The machine that runs, with the clips that replace its own; null without a machine.
    const std::shared_ptr<const ClipOverrides>& Controller();
    /// States and parameters carry over when the machine stays the same.
    void SetController(std::shared_ptr<const ClipOverrides> controller);

    float GetFloat(AnimationName name);
    int GetInt(AnimationName name) { return Math::ToInt(GetFloat(name)); }
    bool GetBool(AnimationName name) { return GetFloat(name) != 0; }
    /// A value that is not finite is ignored.
    void SetFloat(AnimationName name, float value);
    /// Covers about two thirds of the remaining way to the value in every `dampSeconds`.
    void SetFloat(AnimationName name, float value, float dampSeconds, float deltaTime);
    void SetInt(AnimationName name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(AnimationName name, bool value) { SetFloat(name, value ? 1 : 0); }
    /// Every layer sees it in the next step, after which it is clear again.
    void SetTrigger(AnimationName name) { SetBool(name, true); }
    void ResetTrigger(AnimationName name) { SetBool(name, false); }

    int LayerCount();
    /// During a fade, the state that is fading in.
    std::string_view CurrentState(int layer = 0);
    /// How much of the current state has played; above 1 once it has looped.
    float NormalizedTime(int layer = 0);
    /// Goes to a state, whatever the transitions say.
    void Play(AnimationName state, int layer = 0, float normalizedTime = 0, float fadeSeconds = 0);

    /// In its current pose; null when the rig has no such bone.
    SceneObject* Bone(HumanoidBone bone);

    /// Takes a pose that was put together elsewhere.
    void Show(const PoseRecipe& recipe);

protected:
    void Advance(float seconds) override;

private:
    float* FindParameter(AnimationName name);
    LayerPlayer* FindLayer(int layer);
    void Announce(const std::string& left, const std::string& entered, int layer);
    void FireTrigger(const std::string& name) { SetTrigger(name); }
    void PlayState(const std::string& name) { Play(name); }

    std::shared_ptr<const ClipOverrides> _controller;
    std::vector<float> _parameters;
    std::vector<LayerPlayer> _layers;
    std::vector<Ref<SceneObject>> _humanoidBones;
};

} // namespace Orvane::Engine
