/*
 * Starts, pauses and ends sounds by editing the Mixer's shared list of voices. A source keeps no
 * playback state of its own: its voices are those whose source is this object, and the methods
 * find them by scanning the list. Play replaces the main voice, while one-shots pile up beside it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Orvane::Engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Pause", &AudioSource::Pause);
    type.Operation("Resume", &AudioSource::Resume);
    type.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // Erasing first makes a second call restart the clip instead of layering it. It happens even
    // on a disabled source, or when the Mixer drops a null or empty clip: the earlier sound then
    // just ends.
    std::erase_if(Mixer::Get().voices, [this](const Voice& voice) { return voice.source == this && !voice.isOneShot; });
    if (IsActiveAndEnabled())
        Mixer::Get().Start({.clip = clip, .source = this, .isOneShot = false});
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (IsActiveAndEnabled())
        Mixer::Get().Start({.clip = oneShot, .source = this, .volumeScale = volumeScale});
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Resume() {
    SetPaused(false);
}

void AudioSource::Stop() {
    std::erase_if(Mixer::Get().voices, [this](const Voice& voice) { return voice.source == this; });
}

// Paused voices do not count, but the Mixer's global pause is not looked at.
bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(Mixer::Get().voices,
                               [this](const Voice& voice) { return voice.source == this && !voice.isPaused; });
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

// Marks only the voices present now; one started after Pause begins unpaused.
void AudioSource::SetPaused(bool paused) {
    for (Voice& voice : Mixer::Get().voices) {
        if (voice.source == this)
            voice.isPaused = paused;
    }
}

} // namespace Orvane::Engine
