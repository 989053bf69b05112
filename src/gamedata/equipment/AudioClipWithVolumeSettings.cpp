/*
 * Describes the clip and the two bounds between which its volume is drawn.
 */
#include "gamedata/equipment/AudioClipWithVolumeSettings.h"

#include "engine/audio/AudioClip.h"

namespace Orvane {

void AudioClipWithVolumeSettings::Describe(TypeBuilder<AudioClipWithVolumeSettings>& type) {
    type.Field("audioClip", &AudioClipWithVolumeSettings::audioClip);
    // Both bounds start at 1, so an entry that sets neither plays at 1.
    type.Field("minRandomVolume", &AudioClipWithVolumeSettings::minRandomVolume);
    type.Field("maxRandomVolume", &AudioClipWithVolumeSettings::maxRandomVolume);
}

} // namespace Orvane
