/*
 * OnEnable copies the current volumes and gathers the sliders and toggles below this object by
 * setting id. ResetAudioSetting puts those copies back, so it undoes what changed since the last
 * enabling and does not return to factory values.
 */
#include "ui/shell/settings/audio/AudioSettingManager.h"

#include "core/audio/AudioManager.h"
#include "ui/shell/settings/audio/AudioWidgets.h"

namespace Orvane {

void AudioSettingManager::Describe(TypeBuilder<AudioSettingManager>& type) {
    type.Operation("ResetAudioSetting", &AudioSettingManager::ResetAudioSetting);
    type.Order(100);
}

void AudioSettingManager::ResetAudioSetting() {
    for (const auto& [id, snapshot] : _defaultVolumeSettings) {
        // The widgets are set without notice because AudioManager is written directly below, which
        // also restores a volume that has no widget.
        if (const AudioSlider* slider = ValueOr(_sliders, id); slider && slider->GetSlider())
            slider->GetSlider()->SetValueWithoutNotify(snapshot.LevelSetting());
        if (const AudioToggle* toggle = ValueOr(_toggles, id); toggle && toggle->GetToggle())
            toggle->GetToggle()->SetIsOnWithoutNotify(snapshot.IsOn());
        AudioManager::Singleton()->SetVolumeIsOn(id, snapshot.IsOn());
        AudioManager::Singleton()->SetVolumeLevelSetting(id, snapshot.LevelSetting());
    }
}

void AudioSettingManager::OnEnable() {
    _defaultVolumeSettings.clear();
    for (const auto& [id, setting] : AudioManager::Singleton()->VolumeSettings())
        _defaultVolumeSettings[id] = setting->Clone();
    // Inactive widgets count too. Of two sliders with the same id, the one found last is kept.
    for (AudioSlider* slider : FindAllInChildren<AudioSlider>(Inactive::Include))
        _sliders[slider->SettingId()] = slider;
    for (AudioToggle* toggle : FindAllInChildren<AudioToggle>(Inactive::Include))
        _toggles[toggle->SettingId()] = toggle;
}

} // namespace Orvane
