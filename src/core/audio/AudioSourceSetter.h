#pragma once

#include "core/audio/AudioComponent.h"
#include "core/audio/FollowedSource.h"

namespace Orvane {

/// Plays a random clip, or its source's own, at the volume of its setting.
class AudioSourceSetter : public AudioComponent {
public:
    /// A clip played at a point has no source: it keeps its first volume and cannot be paused or stopped.
    enum class PlayMode : int32_t { PlayClipAtAudioSource, PlayClipAtPoint };

    PlayMode playMode = PlayMode::PlayClipAtAudioSource;
    bool playOnAwake = true;
    bool playOnEnable = false;
    std::vector<Engine::AudioClip*> randomClips;

    static void Describe(TypeBuilder<AudioSourceSetter>& builder);

    void Play();
    void Pause();
    void UnPause();
    void Stop();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    FollowedSource _followed;
};

} // namespace Orvane
