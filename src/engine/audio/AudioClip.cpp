/*
 * Turns the bytes of a WAV file into signed 16-bit samples, whatever their stored width. SetWave
 * checks the header, finds the format and data chunks by name, converts the samples one at a time
 * and hands them to SetSamples, which alone writes the clip's fields. Bad input throws before
 * those fields change, so a clip keeps its earlier sound.
 */
#include "engine/audio/AudioClip.h"

namespace Orvane::Engine {

namespace {

enum WaveEncoding : uint32_t { WAVE_INTEGERS = 1, WAVE_FLOATS = 3, WAVE_EXTENSIBLE = 0xFFFE };

uint32_t LittleEndianAt(std::string_view bytes, size_t offset, size_t length) {
    if (offset + length > bytes.size())
        throw std::invalid_argument("the WAV file is cut short");
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value |= uint32_t(static_cast<unsigned char>(bytes[offset + i])) << 8 * i;
    return value;
}

std::string_view WaveChunk(std::string_view file, std::string_view name) {
    // Chunks follow the 12-byte file header, each with a 4-byte name and a 4-byte size. A body of
    // odd size is padded by a byte, so size 5 moves on by 8 + 5 + 1 = 14.
    for (size_t at = 12; at + 8 <= file.size();) {
        const size_t size = LittleEndianAt(file, at + 4, 4);
        if (file.substr(at, 4) == name)
            return file.substr(at + 8, size);
        at += 8 + size + size % 2;
    }
    throw std::invalid_argument(fmt::format("the WAV file has no \"{}\" chunk", name));
}

int16_t ToSample(uint32_t stored, uint32_t bits, bool isFloat) {
    if (isFloat)
        return int16_t(Math::ToInt(Math::Clamp(std::bit_cast<float>(stored), -1, 1) * 32767));
    // Eight-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512. Wider
    // ones keep their top 16 bits: 24-bit 0x123456 becomes 0x1234.
    return int16_t(bits == 8 ? (int(stored) - 128) * 256 : stored >> (bits - 16));
}

} // namespace

void AudioClip::SetWave(std::string_view bytes) {
    if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE")
        throw std::invalid_argument("not a WAV file");

    const std::string_view format = WaveChunk(bytes, "fmt ");
    const uint32_t tag = LittleEndianAt(format, 0, 2);
    // The extensible form keeps the real encoding in the first two bytes of its subformat, at
    // offset 24.
    const uint32_t encoding = tag == WAVE_EXTENSIBLE ? LittleEndianAt(format, 24, 2) : tag;
    const uint32_t bits = LittleEndianAt(format, 14, 2);
    const bool isFloat = encoding == WAVE_FLOATS && bits == 32;
    const bool isInteger = encoding == WAVE_INTEGERS && bits >= 8 && bits <= 32 && bits % 8 == 0;
    if (!isFloat && !isInteger)
        throw std::invalid_argument("the WAV file is compressed or has an unusual sample size");

    const std::string_view data = WaveChunk(bytes, "data");
    const size_t stride = bits / 8;
    std::vector<int16_t> samples(data.size() / stride);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = ToSample(LittleEndianAt(data, i * stride, stride), bits, isFloat);
    SetSamples(std::move(samples), int(LittleEndianAt(format, 2, 2)), int(LittleEndianAt(format, 4, 4)));
}

void AudioClip::SetSamples(std::vector<int16_t> samples, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate < 1)
        throw std::invalid_argument("a sound needs one or two channels and a sample rate");
    // Drops a trailing half frame, so 5 stereo samples become 4. The check above rules out a zero
    // divisor.
    samples.resize(samples.size() - samples.size() % channels);
    _samples = std::move(samples);
    _channels = channels;
    _sampleRate = sampleRate;
}

} // namespace Orvane::Engine
