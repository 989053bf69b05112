/*
 * Resolves a component's volume by asking the AudioManager singleton twice, first for the id of
 * its setting and then for that id's level, creating the manager if needed.
 */
#include "core/audio/AudioComponent.h"

#include "core/audio/AudioManager.h"

namespace Orvane {

void AudioComponent::Describe(TypeBuilder<AudioComponent>& builder) {
    builder.Field("type", &AudioComponent::type);
    builder.Field("otherSettingId", &AudioComponent::otherSettingId);
}

const std::string& AudioComponent::SettingId() const {
    return AudioManager::Singleton()->SettingId(type, otherSettingId);
}

float AudioComponent::VolumeLevel() const {
    return AudioManager::Singleton()->GetVolumeLevel(SettingId());
}

} // namespace Orvane
