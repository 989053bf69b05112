#pragma once

#include "core/audio/AudioComponent.h"
#include "core/audio/FollowedSource.h"

namespace Orvane::Engine {
class Animator;
}

namespace Orvane {

/// Plays a random clip once in each loop of one state of the animator on its object.
class StateMachineAudioSourcePlayer : public AudioComponent {
public:
    std::string state;
    int layer = 0;
    /// Copied for each sound. Without one the sound is plain and positional.
    Engine::AudioSource* audioSourcePrefab = nullptr;
    /// How far into the loop the clip plays, from 0 to 1.
    float triggerTime = 0;
    std::vector<Engine::AudioClip*> randomClips;

    static void Describe(TypeBuilder<StateMachineAudioSourcePlayer>& builder);

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    void OnStateEnter(const std::string& entered, int enteredLayer);
    void Trigger();

    Ref<Engine::Animator> _animator;
    FollowedSource _latest;
    bool _isTriggered = false;
};

} // namespace Orvane
