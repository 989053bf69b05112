#pragma once

#include "entities/models/CharacterSoundComponent.h"

namespace Orvane {

using FootstepSoundData = RandomSoundData;

/// The steps of one gait.
struct FootstepSettings {
    FootstepSoundData soundData;
    /// Seconds between steps at the normal speed.
    float stepDelay = 0.35f;
    /// Carried for add-ons.
    float stepThreshold = 0.1f;
    float randomVolumeMin = 0.75f;
    float randomVolumeMax = 1;
    float randomPitchMin = 0.75f;
    float randomPitchMax = 1;

    static void Describe(TypeBuilder<FootstepSettings>& type);
};

/// Plays steps, or strokes, while its entity moves on the ground or swims.
///
/// The settings that it inherits are the older way to write `moveFootstepSettings`; see MigrateSettings.
class CharacterFootstepSoundComponent : public CharacterSoundComponent, public FootstepSettings {
public:
    FootstepSettings walkFootstepSettings;
    FootstepSettings moveFootstepSettings;
    FootstepSettings sprintFootstepSettings;
    FootstepSettings crouchFootstepSettings;
    FootstepSettings crawlFootstepSettings;
    FootstepSettings swimFootstepSettings;

    static void Describe(TypeBuilder<CharacterFootstepSoundComponent>& type);

    void EntityStart() override;
    void EntityUpdate() override;
    void PlaySound() override;
    /// True if the older settings had sounds and took the place of plain movement's, which had none.
    bool MigrateSettings();

private:
    const FootstepSettings& CurrentFootstepSettings() const;

    float _delayCounter = 0;
};

} // namespace Orvane
