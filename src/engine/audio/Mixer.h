#pragma once

#include "engine/scene/World.h"

namespace Orvane::Engine {

class AudioClip;
class AudioSource;

/// One clip that is sounding.
struct Voice {
    /// How a voice reaches the listener.
    struct Heard {
        float gain = 0;
        /// In the listener's space; zero for a sound from nowhere, and up to 1 long for a wholly positional one.
        Vector3 direction;
    };

    Ref<AudioClip> clip;
    /// Null for a sound at a point.
    Ref<AudioSource> source;
    Vector3 point;
    float volumeScale = 1;
    bool isOneShot = true;
    bool isPaused = false;
    /// Never used twice in a process.
    uint64_t id = 0;
    /// How far into the clip it is, in seconds.
    float time = 0;
    /// While a device plays it, the device says when it ends. Otherwise the clock does.
    bool isOnDevice = false;

    float Pitch() const;
    bool Loops() const;
    Heard HeardBy(const SceneObject* ears) const;
};

/// Everything that is sounding, for a platform to play. Without one, sounds begin and end all the same.
class Mixer : public System {
public:
    std::vector<Voice> voices;

    static Mixer& Get() { return World::GetSystem<Mixer>(); }

    /// The global pause, which holds every voice where it is.
    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool paused) { _isPaused = paused; }

    /// Plays a clip once at a place in the world.
    void PlayAtPoint(AudioClip* clip, Vector3 point, float volume = 1);
    /// A voice without a clip is dropped.
    void Start(Voice voice);

    void Run(FramePhase phase) override;

private:
    bool _isPaused = false;
};

} // namespace Orvane::Engine
