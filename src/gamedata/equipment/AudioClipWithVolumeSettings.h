#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// A sound that plays at a slightly different volume each time.
struct AudioClipWithVolumeSettings {
    Engine::AudioClip* audioClip = nullptr;
    float minRandomVolume = 1;
    float maxRandomVolume = 1;

    static void Describe(TypeBuilder<AudioClipWithVolumeSettings>& type);
    float GetRandomedVolume() const { return Random::Range(minRandomVolume, maxRandomVolume); }
};

} // namespace Orvane
