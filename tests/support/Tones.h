#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Assets.h"

namespace Orvane::Testing {

/// A sine wave at a quarter of full loudness, in one channel.
inline Engine::AudioClip* MakeTone(float seconds, float hertz = 440) {
    constexpr int RATE = 44100;
    std::vector<int16_t> samples(size_t(seconds * RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(8192 * std::sin(2 * Engine::Math::PI * hertz * float(i) / RATE));
    auto* clip = Engine::Assets::Create<Engine::AudioClip>();
    clip->SetSamples(std::move(samples), 1, RATE);
    return clip;
}

} // namespace Orvane::Testing
