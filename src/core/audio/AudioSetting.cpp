/*
 * Stores a volume switch and level in preferences under a prefix plus the id, such as
 * SETTING_VOLUME_ON_BGM. Reads fill a cache on first use, so the id must be final by then. Without
 * a stored value the switch is on and the level is 1.
 */
#include "core/audio/AudioSetting.h"

#include "engine/base/Preferences.h"

namespace Orvane {

void AudioSetting::Describe(TypeBuilder<AudioSetting>& type) {
    type.Field("id", &AudioSetting::id);
    type.Field("volumeScale", &AudioSetting::volumeScale);
}

bool AudioSetting::IsOn() const {
    if (!_isOn)
        _isOn = Engine::Preferences::GetInt(Key(KEY_VOLUME_ON_PREFIX), 1) != 0;
    return *_isOn;
}

void AudioSetting::SetIsOn(bool isOn) {
    _isOn = isOn;
    Engine::Preferences::SetInt(Key(KEY_VOLUME_ON_PREFIX), isOn ? 1 : 0);
    Engine::Preferences::Save();
}

float AudioSetting::LevelSetting() const {
    if (!_levelSetting)
        _levelSetting = Engine::Preferences::GetFloat(Key(KEY_VOLUME_LEVEL_PREFIX), 1);
    return *_levelSetting;
}

void AudioSetting::SetLevelSetting(float level) {
    _levelSetting = level;
    Engine::Preferences::SetFloat(Key(KEY_VOLUME_LEVEL_PREFIX), level);
    Engine::Preferences::Save();
}

AudioSetting AudioSetting::Clone() const {
    AudioSetting snapshot(id);
    // Reading through the getters fills both caches, so later changes to this setting do not reach
    // the snapshot.
    snapshot._isOn = IsOn();
    snapshot._levelSetting = LevelSetting();
    return snapshot;
}

} // namespace Orvane
