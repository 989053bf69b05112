#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

/// A sound in memory.
class AudioClip : public Asset {
public:
    /// Takes a WAV file of one or two channels: whole numbers of 8 to 32 bits, or floats.
    /// Throws std::invalid_argument, with the reason, for anything else.
    void SetWave(std::string_view bytes);
    /// With two channels the samples alternate, left first.
    void SetSamples(std::vector<int16_t> samples, int channels, int sampleRate);

    const std::vector<int16_t>& Samples() const { return _samples; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    /// In seconds.
    float Length() const { return float(_samples.size() / _channels) / float(_sampleRate); }

private:
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
};

} // namespace Orvane::Engine
