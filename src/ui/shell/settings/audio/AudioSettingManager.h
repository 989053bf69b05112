#pragma once

#include "core/audio/AudioSetting.h"

namespace Orvane {

class AudioSlider;
class AudioToggle;

/// Remembers the volumes whenever its screen is shown, so that the player can take back what they changed there.
class AudioSettingManager : public Component {
public:
    static void Describe(TypeBuilder<AudioSettingManager>& type);

    void ResetAudioSetting();

protected:
    void OnEnable() override;

private:
    OrderedMap<std::string, AudioSetting> _defaultVolumeSettings;
    OrderedMap<std::string, Ref<AudioSlider>> _sliders;
    OrderedMap<std::string, Ref<AudioToggle>> _toggles;
};

} // namespace Orvane
