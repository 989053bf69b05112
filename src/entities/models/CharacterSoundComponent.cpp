/*
 * Gives derived components a common way to obtain an audio source and play a random clip through
 * it. StartSource comes first, since PlayOnce stays silent without a source. The volume level is
 * read at each play, so a changed setting applies from the next sound on.
 */
#include "entities/models/CharacterSoundComponent.h"

#include "core/audio/AudioManager.h"
#include "core/audio/FollowedSource.h"
#include "engine/audio/AudioClip.h"
#include "entities/BaseGameEntity.h"

namespace Orvane {

void RandomSoundData::Describe(TypeBuilder<RandomSoundData>& type) {
    type.Field("randomAudioClips", &RandomSoundData::randomAudioClips);
    type.Shorthand("randomAudioClips");
}

Engine::AudioClip* RandomSoundData::GetRandomedAudioClip() const {
    return PickRandomClip(randomAudioClips);
}

void CharacterSoundComponent::Describe(TypeBuilder<CharacterSoundComponent>& type) {
    type.Field("audioSource", &CharacterSoundComponent::audioSource);
    type.Field("settingType", &CharacterSoundComponent::settingType);
    type.Field("otherSettingId", &CharacterSoundComponent::otherSettingId);
}

const std::string& CharacterSoundComponent::SettingId() const {
    return AudioManager::Singleton()->SettingId(settingType, otherSettingId);
}

void CharacterSoundComponent::StartSource(std::string objectName) {
    // Checked before a source is made, so an entity that is not a client gets no child object.
    if (!Entity()->IsClient())
        return SetEnabled(false);
    // A source that was already assigned is used as it stands, and its spatialBlend is left alone.
    if (audioSource)
        return;
    audioSource = Owner().CreateChild(std::move(objectName))->AddComponent<Engine::AudioSource>();
    audioSource->spatialBlend = 1;
}

void CharacterSoundComponent::PlayOnce(const RandomSoundData& sounds, float volume) const {
    if (audioSource && AudioManager::CanPlay())
        audioSource->PlayOneShot(sounds.GetRandomedAudioClip(),
                                 volume * AudioManager::Singleton()->GetVolumeLevel(SettingId()));
}

} // namespace Orvane
