/*
 * Plays the mixer's voices through a fixed set of OpenAL sources. Each Update first clears away
 * what has ended, then gives every remaining voice its gain, pitch and direction and starts or
 * pauses its source. Voices and channels are linked only by the voice's id, with 0 marking a free
 * channel, so no voice may have the id 0. A voice that cannot be heard gives up its channel but
 * stays in the mixer, and takes one again at voice.time once it is audible.
 */
#include "platform/sound/SoundDevice.h"

#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"

namespace Orvane::Engine::Platform {

namespace {

ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

// Returns null when either the device or its context cannot be had; a device without a context is
// closed here, as no SoundDevice takes it over.
std::unique_ptr<SoundDevice> SoundDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr)
        return std::make_unique<SoundDevice>(device, context);
    if (device)
        alcCloseDevice(device);
    Log::Info("SoundDevice", "There is no sound device, so the game is silent");
    return nullptr;
}

SoundDevice::SoundDevice(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
    alcMakeContextCurrent(context);
    // The mixer has worked out the loudness; OpenAL only pans.
    alDistanceModel(AL_NONE);
    for (Channel& channel : _channels) {
        alGenSources(1, &channel.source);
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

// Sources go first, because OpenAL refuses to delete a buffer that a source still holds. The
// context must stay current until then, and must be destroyed before its device is closed.
SoundDevice::~SoundDevice() {
    for (const Channel& channel : _channels)
        alDeleteSources(1, &channel.source);
    for (const Buffer& buffer : _buffers)
        alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void SoundDevice::Update() {
    Mixer& mixer = Mixer::Get();
    // Must come before the loop: it removes voices whose clip is gone, and Sound reads the clip.
    ReleaseEnded(mixer.voices);
    const SceneObject* ears = AudioListener::Ears();
    for (Voice& voice : mixer.voices)
        Sound(voice, voice.HeardBy(ears), voice.isPaused || mixer.IsPaused());
}

// The order matters: a lost clip ends its voice, the missing voice frees its channel, and only
// then is the buffer detached and can be deleted. A voice without a channel is not taken for ended
// here while its clip lives.
void SoundDevice::ReleaseEnded(std::vector<Voice>& voices) {
    std::erase_if(voices, [this](const Voice& voice) {
        const Channel* channel = ChannelOf(voice.id);
        return !voice.clip || (channel && StateOf(channel->source) == AL_STOPPED);
    });
    for (Channel& channel : _channels) {
        if (channel.voice && std::ranges::find(voices, channel.voice, &Voice::id) == voices.end())
            Release(channel);
    }
    std::erase_if(_buffers, [](const Buffer& buffer) {
        if (!buffer.clip)
            alDeleteBuffers(1, &buffer.name);
        return !buffer.clip;
    });
}

void SoundDevice::Sound(Voice& voice, const Voice::Heard& heard, bool isPaused) {
    const bool isAudible = heard.gain > 0;
    Channel* channel = ChannelOf(voice.id);
    if (channel && !isAudible)
        Release(*std::exchange(channel, nullptr));
    else if (!channel && isAudible && !isPaused && voice.time < voice.clip->Length())
        channel = Occupy(voice);
    voice.isOnDevice = channel != nullptr;
    if (!channel)
        return;

    const ALuint source = channel->source;
    alSourcef(source, AL_GAIN, heard.gain);
    alSourcef(source, AL_PITCH, voice.Pitch());
    alSourcei(source, AL_LOOPING, voice.Loops());
    // OpenAL looks along negative z, so z changes sign.
    alSource3f(source, AL_POSITION, heard.direction.x, heard.direction.y, -heard.direction.z);
    // The shorter the direction, the wider the source spreads around the listener: a length of
    // 0.25 gives a radius of 0.75, and 1 or more gives a point.
    alSourcef(source, AL_SOURCE_RADIUS, std::max(1 - Math::Length(heard.direction), 0.0f));
    const ALint state = StateOf(source);
    if (isPaused && state == AL_PLAYING)
        alSourcePause(source);
    else if (!isPaused && (state == AL_INITIAL || state == AL_PAUSED))
        alSourcePlay(source);
}

SoundDevice::Channel* SoundDevice::ChannelOf(uint64_t voice) {
    const auto found = std::ranges::find(_channels, voice, &Channel::voice);
    return found == _channels.end() ? nullptr : &*found;
}

SoundDevice::Channel* SoundDevice::Occupy(const Voice& voice) {
    Channel* channel = ChannelOf(0);
    if (channel) {
        channel->voice = voice.id;
        alSourcei(channel->source, AL_BUFFER, ALint(BufferOf(*voice.clip)));
        alSourcef(channel->source, AL_SEC_OFFSET, voice.time);
    }
    return channel;
}

void SoundDevice::Release(Channel& channel) {
    // Rewinding returns the source to AL_INITIAL. A mere stop would leave AL_STOPPED, which Sound
    // does not start and ReleaseEnded takes for the end of the channel's next voice.
    alSourceRewind(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.voice = 0;
}

// Voices of the same clip share one buffer, filled at first use and kept until the clip is gone.
ALuint SoundDevice::BufferOf(AudioClip& clip) {
    for (const Buffer& buffer : _buffers) {
        if (buffer.clip.Get() == &clip)
            return buffer.name;
    }
    Buffer& buffer = _buffers.emplace_back(Buffer{&clip});
    alGenBuffers(1, &buffer.name);
    // The size is in bytes: 2000 samples make 4000.
    alBufferData(buffer.name, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                 ALsizei(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
    return buffer.name;
}

} // namespace Orvane::Engine::Platform
