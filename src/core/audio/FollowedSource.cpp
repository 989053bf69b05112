/*
 * Binds to an object's sound source, adding one if needed, and writes a volume to it only when
 * needed.
 */
#include "core/audio/FollowedSource.h"

namespace Orvane {

void FollowedSource::Attach(SceneObject& object) {
    source = object.GetComponent<Engine::AudioSource>();
    if (!source)
        source = object.AddComponent<Engine::AudioSource>([](Engine::AudioSource& added) { added.spatialBlend = 1; });
}

void FollowedSource::Follow(float volume) {
    const int32_t percent = Math::ToInt(volume * 100);
    // The percent is remembered only when there is a source, and the initial -1 lets the first
    // volume through.
    if (source && std::exchange(_dirtyVolume, percent) != percent)
        source->volume = volume;
}

Engine::AudioClip* PickRandomClip(const std::vector<Engine::AudioClip*>& clips) {
    return clips.empty() ? nullptr : clips[Random::Range(0, Count(clips))];
}

} // namespace Orvane
