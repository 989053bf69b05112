#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class AudioComponent;

/// Makes every sound source in the world follow a volume setting, which its object's tag chooses.
class AudioSourcesSetterByTags : public Component {
public:
    enum class NoTagSetting : int32_t { Bgm, Sfx, Ambient };

    /// A further tag, and the id of the setting that it means.
    struct CustomIdTag {
        std::string tag;
        std::string id;

        static void Describe(TypeBuilder<CustomIdTag>& type);
    };

    NoTagSetting noTagSetting = NoTagSetting::Sfx;
    std::string bgmTag = "BGM";
    std::string sfxTag = "SFX";
    std::string ambientTag = "AMBIENT";
    std::vector<CustomIdTag> customIdTags;
    bool setOnStart = false;

    static void Describe(TypeBuilder<AudioSourcesSetterByTags>& type);

    /// Leaves alone the sources that follow a setting already.
    void Set();

protected:
    void OnStart() override;

private:
    void ChooseSetting(AudioComponent& follower, const std::string& tag) const;
};

} // namespace Orvane
