/*
 * Ties sliders, toggles and labels to the volume that SettingId names in AudioManager. Listeners
 * added in OnCreate carry the player's changes there, and OnEnable brings the stored value back
 * into the control. The label has no listener and reads its level each frame.
 */
#include "ui/shell/settings/audio/AudioWidgets.h"

#include "core/audio/AudioManager.h"

namespace Orvane {

void AudioSlider::OnValueChanged(float level) {
    AudioManager::Singleton()->SetVolumeLevelSetting(SettingId(), level);
}

void AudioSlider::OnCreate() {
    Engine::Slider* slider = GetOrAddComponent<Engine::Slider>();
    // The range is set before the listener is added, so a value shifted by the new range cannot be
    // saved as the player's level.
    slider->SetRange(0, 1);
    slider->onValueChanged.Add(this, &AudioSlider::OnValueChanged);
}

void AudioSlider::OnEnable() {
    GetSlider()->SetValue(AudioManager::Singleton()->GetVolumeLevelSetting(SettingId()));
}

void AudioToggle::OnValueChanged(bool isOn) {
    AudioManager::Singleton()->SetVolumeIsOn(SettingId(), isOn);
}

void AudioToggle::OnCreate() {
    GetOrAddComponent<Engine::Toggle>()->onValueChanged.Add(this, &AudioToggle::OnValueChanged);
}

void AudioToggle::OnEnable() {
    GetToggle()->SetIsOn(AudioManager::Singleton()->GetVolumeIsOn(SettingId()));
}

void AudioText::Describe(TypeBuilder<AudioText>& builder) {
    builder.Base<AudioComponent>();
    builder.Field("format", &AudioText::format);
}

void AudioText::OnCreate() {
    _text = GetOrAddComponent<Engine::Label>();
}

void AudioText::Update() {
    const float level = AudioManager::Singleton()->GetVolumeLevelSetting(SettingId());
    // A level of 0.5 becomes 50 and reads "50%" in the default format.
    _text->SetText(Text::Format(format, Text::Number(level * 100, "N0")));
}

} // namespace Orvane
