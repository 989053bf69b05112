#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// One of the player's volumes: a switch and a level, each read from preferences once and stored whenever it is set.
class AudioSetting {
public:
    static constexpr std::string_view KEY_VOLUME_ON_PREFIX = "SETTING_VOLUME_ON_";
    static constexpr std::string_view KEY_VOLUME_LEVEL_PREFIX = "SETTING_VOLUME_LEVEL_";

    std::string id;
    /// The designer's multiplier of the level that the player chose.
    float volumeScale = 1;

    AudioSetting() = default;
    explicit AudioSetting(std::string settingId) : id(std::move(settingId)) {}

    static void Describe(TypeBuilder<AudioSetting>& type);

    bool IsOn() const;
    void SetIsOn(bool isOn);
    float LevelSetting() const;
    void SetLevelSetting(float level);
    /// What is heard: 0 while it is off.
    float Level() const { return IsOn() ? LevelSetting() * volumeScale : 0; }

    /// A snapshot of the switch and the level, with a scale of 1.
    AudioSetting Clone() const;

private:
    std::string Key(std::string_view prefix) const { return std::string(prefix) + id; }

    mutable std::optional<bool> _isOn;
    mutable std::optional<float> _levelSetting;
};

} // namespace Orvane
