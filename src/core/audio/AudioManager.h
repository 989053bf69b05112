#pragma once

#include "core/audio/AudioComponentSettingType.h"
#include "core/audio/AudioSetting.h"

namespace Orvane::Engine {
class AudioClip;
class AudioSource;
} // namespace Orvane::Engine

namespace Orvane {

/// Holds the player's volumes for the whole process. Without graphics it keeps everything silent.
class AudioManager : public Component {
public:
    AudioSetting masterVolumeSetting{"MASTER"};
    AudioSetting bgmVolumeSetting{"BGM"};
    AudioSetting sfxVolumeSetting{"SFX"};
    AudioSetting ambientVolumeSetting{"AMBIENT"};
    std::vector<AudioSetting> otherVolumeSettings;

    static void Describe(TypeBuilder<AudioManager>& type);

    /// Makes one when no scene has brought one. Never null.
    static AudioManager* Singleton();
    /// False without graphics and during the global pause.
    static bool CanPlay();

    /// These play once at the effects volume, and do nothing without a clip or a source.
    static void PlaySfxClipAtPoint(Engine::AudioClip* clip, Vector3 position, float volumeScale = 1);
    static void PlaySfxClipAtAudioSource(Engine::AudioClip* clip, Engine::AudioSource* source, float volumeScale = 1);

    /// The settings above, by id.
    const OrderedMap<std::string, AudioSetting*>& VolumeSettings() const { return _volumeSettings; }
    const std::string& SettingId(AudioComponentSettingType type, const std::string& otherSettingId) const;

    // An unknown id reads as off and 0, and cannot be set.
    bool GetVolumeIsOn(const std::string& id) const;
    void SetVolumeIsOn(const std::string& id, bool isOn);
    float GetVolumeLevelSetting(const std::string& id) const;
    void SetVolumeLevelSetting(const std::string& id, float level);
    /// The volume for a sound that follows this setting.
    float GetVolumeLevel(const std::string& id) const;

protected:
    void OnCreate() override;

private:
    static inline Ref<AudioManager> _singleton;

    OrderedMap<std::string, AudioSetting*> _volumeSettings;
};

} // namespace Orvane
