/*
 * Plays clips for one object on request, on creation or on enabling, at the volume of its setting.
 * In source mode it attaches to a source once, and each update keeps that source's volume current.
 * In point mode no source is attached, so the controls and the update do nothing.
 */
#include "core/audio/AudioSourceSetter.h"

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Orvane {

void AudioSourceSetter::Describe(TypeBuilder<AudioSourceSetter>& builder) {
    builder.Base<AudioComponent>();
    builder.Field("playMode", &AudioSourceSetter::playMode);
    builder.Field("playOnAwake", &AudioSourceSetter::playOnAwake);
    builder.Field("playOnEnable", &AudioSourceSetter::playOnEnable);
    builder.Field("randomClips", &AudioSourceSetter::randomClips);
    builder.Operation("Play", &AudioSourceSetter::Play);
    builder.Operation("Pause", &AudioSourceSetter::Pause);
    builder.Operation("UnPause", &AudioSourceSetter::UnPause);
    builder.Operation("Stop", &AudioSourceSetter::Stop);
    // After its source has been enabled, so that it can stop it and start it.
    builder.Order(1);
}

void AudioSourceSetter::Play() {
    // A request made while playing is not possible is dropped, not queued for later.
    if (!AudioManager::CanPlay())
        return;
    Engine::AudioClip* clip = PickRandomClip(randomClips);
    Engine::AudioSource* source = _followed.source;
    if (playMode == PlayMode::PlayClipAtPoint) {
        Engine::Mixer::Get().PlayAtPoint(clip, Owner().Position(), VolumeLevel());
    } else if (source) {
        // An empty clip list keeps the clip that the source already has. A picked clip stays on
        // the source afterwards.
        source->clip = clip ? clip : source->clip;
        source->volume = VolumeLevel();
        source->Play();
    }
}

void AudioSourceSetter::Pause() {
    if (_followed.source)
        _followed.source->Pause();
}

void AudioSourceSetter::UnPause() {
    if (_followed.source)
        _followed.source->Resume();
}

void AudioSourceSetter::Stop() {
    if (_followed.source)
        _followed.source->Stop();
}

void AudioSourceSetter::OnCreate() {
    if (playMode == PlayMode::PlayClipAtAudioSource)
        _followed.Attach(Owner());
    // Silences a source that has started by itself, so that only the flags here decide whether it
    // plays.
    Stop();
    if (playOnAwake)
        Play();
}

void AudioSourceSetter::OnEnable() {
    if (playOnEnable)
        Play();
}

void AudioSourceSetter::Update() {
    if (_followed.source)
        _followed.Follow(VolumeLevel());
}

} // namespace Orvane
