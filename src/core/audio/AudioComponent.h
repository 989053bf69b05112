#pragma once

#include "core/Vocabulary.h"
#include "core/audio/AudioComponentSettingType.h"

namespace Orvane {

/// The base of the sounds and widgets that follow one volume setting.
class AudioComponent : public Component {
public:
    AudioComponentSettingType type = AudioComponentSettingType::Master;
    std::string otherSettingId;

    static void Describe(TypeBuilder<AudioComponent>& builder);

    const std::string& SettingId() const;
    /// The volume that its setting gives a sound now.
    float VolumeLevel() const;
};

} // namespace Orvane
