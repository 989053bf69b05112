#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/Mixer.h"

namespace Orvane::Engine::Platform {

/// Plays the mixer's voices through OpenAL. Voices that are silent, or find no free channel, go on by the clock and
/// join in at the right place when they can.
class SoundDevice {
public:
    static constexpr size_t MAX_CHANNELS = 48;

    /// Null when the machine has no sound.
    static std::unique_ptr<SoundDevice> OpenDefault();

    /// Takes over both.
    SoundDevice(ALCdevice* device, ALCcontext* context);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void Update();

private:
    struct Channel {
        ALuint source = 0;
        /// The voice that it plays, or 0.
        uint64_t voice = 0;
    };

    struct Buffer {
        Ref<AudioClip> clip;
        ALuint name = 0;
    };

    void ReleaseEnded(std::vector<Voice>& voices);
    void Sound(Voice& voice, const Voice::Heard& heard, bool isPaused);
    Channel* ChannelOf(uint64_t voice);
    Channel* Occupy(const Voice& voice);
    static void Release(Channel& channel);
    ALuint BufferOf(AudioClip& clip);

    ALCdevice* _device;
    ALCcontext* _context;
    std::array<Channel, MAX_CHANNELS> _channels;
    std::vector<Buffer> _buffers;
};

} // namespace Orvane::Engine::Platform
