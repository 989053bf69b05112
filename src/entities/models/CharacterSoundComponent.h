#pragma once

#include "core/audio/AudioComponentSettingType.h"
#include "entities/BaseGameEntityComponent.h"

namespace Orvane::Engine {
class AudioClip;
class AudioSource;
} // namespace Orvane::Engine

namespace Orvane {

/// Sounds of which one is picked each time. Content may write just the list.
struct RandomSoundData {
    std::vector<Engine::AudioClip*> randomAudioClips;

    static void Describe(TypeBuilder<RandomSoundData>& type);

    /// Null when there are none.
    Engine::AudioClip* GetRandomedAudioClip() const;
};

/// The base of the components that give an entity a voice of its own. They switch themselves off on a server.
class CharacterSoundComponent : public BaseGameEntityComponent<BaseGameEntity> {
public:
    /// One is made when it is left out.
    Ref<Engine::AudioSource> audioSource;
    AudioComponentSettingType settingType = AudioComponentSettingType::Sfx;
    std::string otherSettingId;

    static void Describe(TypeBuilder<CharacterSoundComponent>& type);

    /// The volume setting that it follows.
    const std::string& SettingId() const;
    virtual void PlaySound() = 0;

protected:
    void StartSource(std::string objectName);
    void PlayOnce(const RandomSoundData& sounds, float volume) const;
};

} // namespace Orvane
