#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"

namespace Orvane::Engine {

namespace {

/// Halves with each doubling of the distance, and is eased out so that it ends without a step.
float Falloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance)
        return 1;
    const float progress = maxDistance > minDistance ? Math::InverseLerp(minDistance, maxDistance, distance) : 1;
    return std::max(minDistance, 0.01f) / std::max(distance, 0.01f) * (1 - progress * progress);
}

} // namespace

float Voice::Pitch() const {
    return source && source->pitch > 0 ? Math::Clamp(source->pitch, 0.05f, 8) : 1;
}

bool Voice::Loops() const {
    return !isOneShot && source && source->loop;
}

Voice::Heard Voice::HeardBy(const SceneObject* ears) const {
    const float volume = Math::Clamp01(volumeScale * (source ? source->volume : 1));
    if (!ears)
        return {volume, {}};

    const float blend = source ? Math::Clamp01(source->spatialBlend) : 1;
    const float near = source ? source->minDistance : AudioSource::DEFAULT_MIN_DISTANCE;
    const float far = source ? source->maxDistance : AudioSource::DEFAULT_MAX_DISTANCE;
    const Vector3 offset = (source ? source->Owner().Position() : point) - ears->Position();
    // Within a step of the ears a sound moves to the middle, or it would jump from side to side.
    return {volume * Math::Lerp(1.0f, Falloff(Math::Length(offset), near, far), blend),
            ears->DirectionToLocal(Math::ClampLength(offset, 1)) * blend};
}

void Mixer::PlayAtPoint(AudioClip* clip, Vector3 point, float volume) {
    Start({.clip = clip, .point = point, .volumeScale = volume});
}

void Mixer::Start(Voice voice) {
    static uint64_t lastId = 0;
    if (!voice.clip || voice.clip->Samples().empty())
        return;
    voice.id = ++lastId;
    voices.push_back(voice);
}

// At the start of a frame, so that a sound shorter than a frame still reaches the device.
void Mixer::Run(FramePhase phase) {
    if (phase != FramePhase::Input || _isPaused)
        return;
    for (Voice& voice : voices) {
        if (!voice.isPaused)
            voice.time += Time::UnscaledDeltaTime() * voice.Pitch();
        if (voice.clip && voice.Loops())
            voice.time = Math::Repeat(voice.time, voice.clip->Length());
    }
    std::erase_if(voices, [](const Voice& voice) {
        return !voice.clip || (!voice.isOnDevice && !voice.Loops() && voice.time >= voice.clip->Length());
    });
}

} // namespace Orvane::Engine
