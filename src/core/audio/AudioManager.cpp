/*
 * Keeps one process-wide table of volume settings and answers volume questions from it. The first
 * manager created registers its settings by id and survives scene changes, while a later one
 * destroys its own object. Sounds turn their setting type into an id, then look up the level under
 * that id. The static effects players skip the table and read the effects setting directly.
 */
#include "core/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Application.h"

namespace Orvane {

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Field("masterVolumeSetting", &AudioManager::masterVolumeSetting);
    type.Field("bgmVolumeSetting", &AudioManager::bgmVolumeSetting);
    type.Field("sfxVolumeSetting", &AudioManager::sfxVolumeSetting);
    type.Field("ambientVolumeSetting", &AudioManager::ambientVolumeSetting);
    type.Field("otherVolumeSettings", &AudioManager::otherVolumeSettings);
    // Before the sounds of its scene, which would otherwise make a manager without these settings.
    type.Order(-100);
}

AudioManager* AudioManager::Singleton() {
    // Nothing is assigned here: the return value relies on AddComponent running OnCreate, which
    // sets _singleton.
    if (!_singleton || _singleton->IsDestroyed())
        World::Create("_AudioManager")->AddComponent<AudioManager>();
    return _singleton;
}

bool AudioManager::CanPlay() {
    return Engine::Application::HasGraphics() && !Engine::Mixer::Get().IsPaused();
}

void AudioManager::PlaySfxClipAtPoint(Engine::AudioClip* clip, Vector3 position, float volumeScale) {
    // CanPlay is checked before Singleton, so a silent process does not create a manager just for
    // this call. A level of 0.5 and a scale of 0.8 play at 0.4.
    if (clip && CanPlay())
        Engine::Mixer::Get().PlayAtPoint(clip, position, Singleton()->sfxVolumeSetting.Level() * volumeScale);
}

void AudioManager::PlaySfxClipAtAudioSource(Engine::AudioClip* clip, Engine::AudioSource* source, float volumeScale) {
    if (clip && source && CanPlay())
        source->PlayOneShot(clip, Singleton()->sfxVolumeSetting.Level() * volumeScale);
}

const std::string& AudioManager::SettingId(AudioComponentSettingType type, const std::string& otherSettingId) const {
    switch (type) {
    case AudioComponentSettingType::Master:
        return masterVolumeSetting.id;
    case AudioComponentSettingType::Bgm:
        return bgmVolumeSetting.id;
    case AudioComponentSettingType::Sfx:
        return sfxVolumeSetting.id;
    case AudioComponentSettingType::Ambient:
        return ambientVolumeSetting.id;
    default:
        // This hands back the caller's own string, so the result must not outlive that argument.
        return otherSettingId;
    }
}

bool AudioManager::GetVolumeIsOn(const std::string& id) const {
    const AudioSetting* setting = ValueOr(_volumeSettings, id);
    return setting && setting->IsOn();
}

void AudioManager::SetVolumeIsOn(const std::string& id, bool isOn) {
    if (AudioSetting* setting = ValueOr(_volumeSettings, id))
        setting->SetIsOn(isOn);
}

float AudioManager::GetVolumeLevelSetting(const std::string& id) const {
    const AudioSetting* setting = ValueOr(_volumeSettings, id);
    return setting ? setting->LevelSetting() : 0;
}

void AudioManager::SetVolumeLevelSetting(const std::string& id, float level) {
    if (AudioSetting* setting = ValueOr(_volumeSettings, id))
        setting->SetLevelSetting(level);
}

float AudioManager::GetVolumeLevel(const std::string& id) const {
    const AudioSetting* setting = ValueOr(_volumeSettings, id);
    // This is the switched and scaled level, unlike GetVolumeLevelSetting, which returns the
    // player's raw choice even while the setting is off.
    return setting && Engine::Application::HasGraphics() ? setting->Level() : 0;
}

void AudioManager::OnCreate() {
    if (_singleton && !_singleton->IsDestroyed()) {
        // The whole object goes, not just this component, and returning early keeps its settings
        // out of use.
        Destroy(&Owner());
        return;
    }
    _singleton = this;
    World::KeepAcrossScenes(Owner());
    if (!Engine::Application::HasGraphics())
        Engine::Mixer::Get().SetPaused(true);

    // The table holds pointers into this object. Resizing otherVolumeSettings or changing an id
    // after this point would leave the table out of step. When an id occurs twice, the later
    // setting takes the entry.
    for (AudioSetting* setting : {&masterVolumeSetting, &bgmVolumeSetting, &sfxVolumeSetting, &ambientVolumeSetting})
        _volumeSettings[setting->id] = setting;
    for (AudioSetting& setting : otherVolumeSettings)
        _volumeSettings[setting.id] = &setting;
}

} // namespace Orvane
