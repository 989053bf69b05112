/*
 * Feeds hand-built wave files to AudioClip, and plays a source in stepped time to see when its
 * voice ends.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "support/EngineTest.h"
#include "support/Tones.h"

namespace Orvane::Engine {
namespace {

using namespace std::string_literals;
using Audio = Testing::EngineTest;

// The odd chunk holds one byte and a pad byte, so a reader that does not round its length up to
// even misses fmt. The RIFF length, byte rate and block align stay zero, and the sample rate is
// 0x1f40 = 8000. The data length is written as one byte, so data must stay below 256 bytes.
std::string Wave(char encoding, char channels, char bits, const std::string& data) {
    return "RIFF\0\0\0\0WAVEodd \1\0\0\0xxfmt \x10\0\0\0"s + encoding + '\0' + channels +
           "\0\x40\x1f\0\0\0\0\0\0\0\0"s + bits + "\0data"s + char(data.size()) + "\0\0\0"s + data;
}

TEST_F(Audio, WaveSamplesOfEverySizeBecomeSixteenBits) {
    // Eight-bit samples are unsigned around 128: 0xc0 gives (192 - 128) * 256 = 16384. The stereo
    // case ends in half a frame, which is dropped. 24 bits keep their upper two bytes. Floats are
    // clamped and scaled by 32767, so 0.5 gives 16383 and -8 gives -32767.
    const struct {
        std::string file;
        std::vector<int16_t> samples;
    } cases[] = {
        {Wave(1, 1, 8, "\x80\xc0\x00"s), {0, 16384, -32768}},
        {Wave(1, 2, 16, "\x01\x00\xff\xff\x07\x00"s), {1, -1}},
        {Wave(1, 1, 24, "\xff\x00\xc0"s), {-16384}},
        {Wave(3, 1, 32, "\0\0\0\x3f\0\0\0\xc1"s), {16383, -32767}},
    };
    for (const auto& [file, samples] : cases) {
        auto* clip = Assets::Create<AudioClip>();
        clip->SetWave(file);
        EXPECT_EQ(clip->Samples(), samples);
        EXPECT_EQ(clip->SampleRate(), 8000);
    }
}

TEST_F(Audio, DamagedWaveIsALoadErrorThatNamesTheFile) {
    const std::string good = Wave(1, 1, 16, "ab");
    // In turn: not RIFF at all, cut off inside the fmt chunk, an encoding that is not accepted,
    // and no channels.
    for (const std::string& file : {"OggS"s, good.substr(0, 36), Wave(2, 1, 4, "ab"), Wave(1, 0, 16, "ab")}) {
        AddFiles({{"noise.wav", file}});
        EXPECT_THAT([] { Assets::Load<AudioClip>("noise.wav"); },
                    testing::ThrowsMessage<LoadError>(testing::HasSubstr("noise.wav")));
    }
}

TEST_F(Audio, WithoutADeviceSoundsEndByTheClock) {
    auto* source = World::Create()->AddComponent<AudioSource>();
    source->clip = Testing::MakeTone(1);
    source->pitch = 2;
    source->Play();
    source->Play();
    EXPECT_EQ(Mixer::Get().voices.size(), 1u);

    // At pitch 2 the one-second tone lasts 0.5 s. The steps of 0.4 s and 0.14 s together pass
    // that, and the 2 s pause does not count.
    StepSeconds(0.4);
    Mixer::Get().SetPaused(true);
    StepSeconds(2);
    EXPECT_TRUE(source->IsPlaying());
    Mixer::Get().SetPaused(false);
    StepSeconds(0.14);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    StepSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Owner().SetActive(false);
    EXPECT_THAT(Mixer::Get().voices, testing::IsEmpty());
}

} // namespace
} // namespace Orvane::Engine
