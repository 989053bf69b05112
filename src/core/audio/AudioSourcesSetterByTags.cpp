/*
 * Finds the world's sound sources, inactive ones included, and adds a volume follower to each
 * object that lacks one. The object's tag then picks the follower's setting. This is a single
 * pass, so sources made later need another call to Set.
 */
#include "core/audio/AudioSourcesSetterByTags.h"

#include "core/audio/AudioSourceSetterWithoutControls.h"

namespace Orvane {

void AudioSourcesSetterByTags::CustomIdTag::Describe(TypeBuilder<CustomIdTag>& type) {
    type.Field("tag", &CustomIdTag::tag);
    type.Field("id", &CustomIdTag::id);
}

void AudioSourcesSetterByTags::Describe(TypeBuilder<AudioSourcesSetterByTags>& type) {
    type.Field("noTagSetting", &AudioSourcesSetterByTags::noTagSetting);
    type.Field("bgmTag", &AudioSourcesSetterByTags::bgmTag);
    type.Field("sfxTag", &AudioSourcesSetterByTags::sfxTag);
    type.Field("ambientTag", &AudioSourcesSetterByTags::ambientTag);
    type.Field("customIdTags", &AudioSourcesSetterByTags::customIdTags);
    type.Field("setOnStart", &AudioSourcesSetterByTags::setOnStart);
    type.Operation("Set", &AudioSourcesSetterByTags::Set);
}

void AudioSourcesSetterByTags::Set() {
    for (Engine::AudioSource* source : World::FindAll<Engine::AudioSource>(Inactive::Include)) {
        // The setting can be chosen after the follower is added, because the follower looks it up
        // afresh on every update.
        if (!source->GetComponent<AudioSourceSetterWithoutControls>())
            ChooseSetting(*source->AddComponent<AudioSourceSetterWithoutControls>(), source->Owner().Tag());
    }
}

void AudioSourcesSetterByTags::OnStart() {
    if (setOnStart)
        Set();
}

void AudioSourcesSetterByTags::ChooseSetting(AudioComponent& follower, const std::string& tag) const {
    using enum AudioComponentSettingType;
    // Searching from the back lets the last of several entries with the same tag win: with UI
    // mapped to A and then to B, the id is B.
    const auto custom = std::ranges::find(customIdTags.rbegin(), customIdTags.rend(), tag, &CustomIdTag::tag);
    // The built-in tags are tested first, so a custom entry cannot override one of them.
    if (tag == bgmTag) {
        follower.type = Bgm;
    } else if (tag == sfxTag) {
        follower.type = Sfx;
    } else if (tag == ambientTag) {
        follower.type = Ambient;
    } else if (custom != customIdTags.rend()) {
        follower.type = Other;
        follower.otherSettingId = custom->id;
    } else {
        follower.type = noTagSetting == NoTagSetting::Bgm ? Bgm : noTagSetting == NoTagSetting::Sfx ? Sfx : Ambient;
    }
}

} // namespace Orvane
