#pragma once

#include "core/Vocabulary.h"
#include "engine/audio/AudioSource.h"

namespace Orvane {

/// A sound source that is kept at a volume, and touched only when the whole percent changes.
class FollowedSource {
public:
    Ref<Engine::AudioSource> source;

    /// Takes the object's source, or gives it a positional one.
    void Attach(SceneObject& object);
    void Follow(float volume);

private:
    int32_t _dirtyVolume = -1;
};

/// Null for an empty list.
Engine::AudioClip* PickRandomClip(const std::vector<Engine::AudioClip*>& clips);

} // namespace Orvane
