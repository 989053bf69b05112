/*
 * Plays a random clip each time a chosen animator state passes a set point in its cycle. State
 * entry rearms the trigger, and the check after each update fires it. Each firing makes a separate
 * source object that is destroyed after its clip, and only the newest one follows volume changes.
 */
#include "core/audio/StateMachineAudioSourcePlayer.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Orvane {

void StateMachineAudioSourcePlayer::Describe(TypeBuilder<StateMachineAudioSourcePlayer>& builder) {
    builder.Base<AudioComponent>();
    builder.Field("state", &StateMachineAudioSourcePlayer::state);
    builder.Field("layer", &StateMachineAudioSourcePlayer::layer);
    builder.Field("audioSourcePrefab", &StateMachineAudioSourcePlayer::audioSourcePrefab);
    builder.Field("triggerTime", &StateMachineAudioSourcePlayer::triggerTime);
    builder.Field("randomClips", &StateMachineAudioSourcePlayer::randomClips);
}

void StateMachineAudioSourcePlayer::OnCreate() {
    _animator = GetComponent<Engine::Animator>();
    if (_animator)
        _animator->onStateEnter.Add(this, &StateMachineAudioSourcePlayer::OnStateEnter);
}

void StateMachineAudioSourcePlayer::LateUpdate() {
    if (!_animator || _animator->CurrentState(layer) != state)
        return;
    _latest.Follow(VolumeLevel());
    const bool isPastTrigger = Math::Repeat(_animator->NormalizedTime(layer), 1) >= triggerTime;
    // Fires only on the step from before to past the trigger. With triggerTime 0.5, times 0.6 and
    // 1.5 fire if 1.1 was seen between them. With 0 the fraction never falls below it, so only a
    // new entry rearms it.
    if (!std::exchange(_isTriggered, isPastTrigger) && isPastTrigger)
        Trigger();
}

void StateMachineAudioSourcePlayer::OnStateEnter(const std::string& entered, int enteredLayer) {
    if (entered == state && enteredLayer == layer)
        _isTriggered = false;
}

void StateMachineAudioSourcePlayer::Trigger() {
    if (audioSourcePrefab)
        _latest.source = Instantiate(*audioSourcePrefab);
    else
        _latest.Attach(*World::Create("audioSource"));
    Engine::AudioSource& source = *_latest.source;
    source.Owner().SetPose(Owner().Position(), Quaternion());
    // Set directly, because _latest still remembers the percent of the previous source and would
    // skip an equal one.
    source.volume = VolumeLevel();

    // Without a clip the new object is destroyed with no delay. A length of 2 at pitch 0.5 gives
    // 4.1, and the pitch floor prevents division by zero.
    Engine::AudioClip* clip = Engine::Mixer::Get().IsPaused() ? nullptr : PickRandomClip(randomClips);
    source.PlayOneShot(clip);
    // Each loop makes a source, so each must go when it has been heard.
    Destroy(&source.Owner(), clip ? clip->Length() / std::max(source.pitch, 0.05f) + 0.1f : 0);
}

} // namespace Orvane
