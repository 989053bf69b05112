#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

class AudioClip;

/// Makes sound at its object. Its settings may change while it plays; disabling it silences it.
class AudioSource : public Component {
public:
    static constexpr float DEFAULT_MIN_DISTANCE = 6;
    static constexpr float DEFAULT_MAX_DISTANCE = 50;

    AudioClip* clip = nullptr;
    /// Heard as 0 to 1.
    float volume = 1;
    /// Multiplies the speed.
    float pitch = 1;
    bool loop = false;
    /// Plays the clip whenever it is enabled.
    bool playOnAwake = true;
    /// From 0, the same everywhere as music is, to 1, coming wholly from its object.
    float spatialBlend = 0;
    /// A positional sound is at full volume within the first distance and silent beyond the second.
    float minDistance = DEFAULT_MIN_DISTANCE;
    float maxDistance = DEFAULT_MAX_DISTANCE;

    static void Describe(TypeBuilder<AudioSource>& type);

    /// Plays `clip` from its beginning.
    void Play();
    /// Plays a clip once, on top of whatever is playing, at a share of `volume`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    /// These three act on the one-shots too.
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void SetPaused(bool paused);
};

} // namespace Orvane::Engine
