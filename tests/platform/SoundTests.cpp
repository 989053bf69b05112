/*
 * Plays tones through the audio components and judges them by what OpenAL renders into memory, so
 * no sound hardware is needed. The fixture puts a listener in the world and a SoundDevice on a
 * loopback device; the tests start sounds and then call Listen, which also moves time on. The
 * number and order of Listen calls therefore decide whether a clip is still sounding. The macro
 * must come before alext.h, which declares the loopback functions only when it is defined.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "platform/sound/SoundDevice.h"
#include "support/EngineTest.h"
#include "support/Tones.h"

namespace Orvane::Engine {
namespace {

using Testing::MakeTone;

/// Sound mixed into memory by OpenAL's loopback device, with the listener at the origin.
class Loopback : public Testing::EngineTest {
protected:
    static constexpr int RATE = 44100;

    struct Recording {
        float left = 0;
        float right = 0;
        float hertz = 0;
    };

    Loopback() { ears->AddComponent<AudioListener>(); }

    static AudioSource& AddSource(AudioClip* clip, Vector3 position = {}) {
        auto* source = World::Create()->AddComponent<AudioSource>();
        source->Owner().SetPosition(position);
        source->clip = clip;
        return *source;
    }

    /// The loudness and pitch of the last of five frames, by when any change has settled.
    Recording Listen() {
        std::vector<Vector2> samples(size_t(RATE * FRAME));
        for (int frame = 0; frame < 5; ++frame) {
            Step();
            sound.Update();
            // The count is in stereo samples, one Vector2 each. Every pass overwrites the buffer,
            // so only the fifth frame is measured.
            alcRenderSamplesSOFT(device, samples.data(), ALCsizei(samples.size()));
        }
        Vector2 power;
        int crossings = 0;
        // Starts at 1 because a rising zero crossing needs the sample before it. One crossing is
        // worth 1 / FRAME hertz, hence the wide tolerance on pitch.
        for (size_t i = 1; i < samples.size(); ++i) {
            power += samples[i] * samples[i] / float(samples.size());
            crossings += samples[i - 1].x < 0 && samples[i].x >= 0;
        }
        return {std::sqrt(power.x), std::sqrt(power.y), float(crossings / FRAME)};
    }

    static constexpr ALCint FORMAT[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, RATE, 0};
    static constexpr float SILENCE = 1e-4f;

    // The order of these members matters: the device must be open before a context can be created
    // on it.
    SceneObject* ears = World::Create();
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    Platform::SoundDevice sound{device, alcCreateContext(device, FORMAT)};
};

TEST_F(Loopback, VolumeAndPitchChangeWhileItPlays) {
    AudioSource& source = AddSource(MakeTone(2, 500));
    EXPECT_LT(Listen().left, SILENCE);
    source.Play();
    const Recording full = Listen();
    EXPECT_GT(full.left, 0.05f);
    EXPECT_NEAR(full.hertz, 500, 60);

    source.volume = 0.5f;
    source.pitch = 2;
    const Recording changed = Listen();
    EXPECT_NEAR(changed.left / full.left, 0.5f, 0.03f);
    EXPECT_NEAR(changed.hertz, 1000, 60);
    source.Stop();
    EXPECT_LT(Listen().left, SILENCE);
}

TEST_F(Loopback, OneShotsOverlapAndEnd) {
    AudioClip* tone = MakeTone(0.25f, 500);
    AudioSource& source = AddSource(nullptr);
    source.PlayOneShot(tone);
    const float one = Listen().left;
    source.PlayOneShot(tone);
    // The loudness doubles only if both copies are in phase, so the five frames between their
    // starts must hold whole periods of the tone.
    EXPECT_NEAR(Listen().left / one, 2, 0.1f);
    EXPECT_NEAR(Listen().left / one, 1, 0.1f);
    EXPECT_LT(Listen().left, SILENCE);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Loopback, PositionalSoundComesFromItsSideAndFadesWithDistance) {
    AudioSource& source = AddSource(MakeTone(0.1f, 500), {5, 0, 0});
    source.loop = true;
    source.Play();
    const Recording everywhere = Listen();
    EXPECT_NEAR(everywhere.left, everywhere.right, 0.005f);

    source.spatialBlend = 1;
    const Recording near = Listen();
    EXPECT_GT(near.right, 3 * near.left);
    // The listener is now 20 units away instead of 5 and faces the other way, so the source is
    // quieter and on its left.
    ears->SetPose({-15, 0, 0}, Math::Euler(0, 180, 0));
    const Recording turnedAway = Listen();
    EXPECT_GT(turnedAway.left, 3 * turnedAway.right);
    EXPECT_LT(turnedAway.left, near.right / 2);

    ears->SetPosition({500, 0, 0});
    EXPECT_LT(Listen().left, SILENCE);
    ears->SetPosition({5, 0, 0});
    EXPECT_GT(Listen().left, 0.05f);
}

TEST_F(Loopback, GlobalPauseHoldsSoundsWhereTheyAre) {
    Mixer::Get().PlayAtPoint(MakeTone(0.25f), {});
    Listen();
    Mixer::Get().SetPaused(true);
    // Four calls outlast the 0.25 tone, as the one-shot test shows, so it can sound afterwards
    // only if the pause held its position.
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(Listen().left, SILENCE);
    Mixer::Get().SetPaused(false);
    EXPECT_GT(Listen().left, 0.05f);
}

TEST_F(Loopback, MusicThatFindsNoChannelJoinsWhenOneIsFree) {
    AudioClip* blip = MakeTone(0.15f);
    // Twice as many blips as channels leave none for the music, and their low volume keeps their
    // sum under the 0.02 checked below.
    for (size_t i = 0; i < 2 * Platform::SoundDevice::MAX_CHANNELS; ++i)
        Mixer::Get().PlayAtPoint(blip, {}, 0.001f);
    AddSource(MakeTone(2)).Play();
    EXPECT_LT(Listen().left, 0.02f);
    EXPECT_GT(Listen().left, 0.05f);
    EXPECT_EQ(Mixer::Get().voices.size(), 1u);
}

} // namespace
} // namespace Orvane::Engine
