/*
 * Adds up frame time while the entity moves and plays a step once the current gait's delay has
 * passed. At the start, older inherited settings are first moved into those for plain movement,
 * and then the audio source is prepared. The timer and the sound both look up the gait anew, so a
 * change of stance takes effect even in the middle of a step.
 */
#include "entities/models/CharacterFootstepSoundComponent.h"

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "entities/BaseGameEntity.h"

namespace Orvane {
namespace {

// Serves both the plain settings and the component that inherits them, so a field added here
// becomes known for both.
template <class Described>
void DescribeFootsteps(TypeBuilder<Described>& type) {
    type.Field("soundData", &FootstepSettings::soundData);
    type.Field("stepDelay", &FootstepSettings::stepDelay);
    type.Field("stepThreshold", &FootstepSettings::stepThreshold);
    type.Field("randomVolumeMin", &FootstepSettings::randomVolumeMin);
    type.Field("randomVolumeMax", &FootstepSettings::randomVolumeMax);
    type.Field("randomPitchMin", &FootstepSettings::randomPitchMin);
    type.Field("randomPitchMax", &FootstepSettings::randomPitchMax);
}

} // namespace

void FootstepSettings::Describe(TypeBuilder<FootstepSettings>& type) {
    DescribeFootsteps(type);
}

void CharacterFootstepSoundComponent::Describe(TypeBuilder<CharacterFootstepSoundComponent>& type) {
    type.Base<CharacterSoundComponent>();
    DescribeFootsteps(type);
    type.Field("walkFootstepSettings", &CharacterFootstepSoundComponent::walkFootstepSettings);
    type.Field("moveFootstepSettings", &CharacterFootstepSoundComponent::moveFootstepSettings);
    type.Field("sprintFootstepSettings", &CharacterFootstepSoundComponent::sprintFootstepSettings);
    type.Field("crouchFootstepSettings", &CharacterFootstepSoundComponent::crouchFootstepSettings);
    type.Field("crawlFootstepSettings", &CharacterFootstepSoundComponent::crawlFootstepSettings);
    type.Field("swimFootstepSettings", &CharacterFootstepSoundComponent::swimFootstepSettings);
}

void CharacterFootstepSoundComponent::EntityStart() {
    MigrateSettings();
    StartSource("_FootstepAudioSource");
}

// Sounds already present in moveFootstepSettings win over the inherited ones. For the same reason
// a second call does nothing: the first has filled them.
bool CharacterFootstepSoundComponent::MigrateSettings() {
    if (soundData.randomAudioClips.empty() || !moveFootstepSettings.soundData.randomAudioClips.empty())
        return false;
    Log::Warning(
        "CharacterFootstepSoundComponent",
        "Migration run to setup old footstep settings to new footstep settings due to codes structure changes");
    // The cast copies just the FootstepSettings part of the component, with delays, volumes and
    // pitches as well as the clips.
    moveFootstepSettings = static_cast<const FootstepSettings&>(*this);
    return true;
}

void CharacterFootstepSoundComponent::EntityUpdate() {
    const MovementState state = Entity()->GetMovementState();
    if (!HasDirectionMovement(state)) {
        // Stopping discards a partly elapsed step, so the next movement waits a full delay before
        // its first sound.
        _delayCounter = 0;
        return;
    }
    _delayCounter += Time::DeltaTime();
    // The multiplier speeds up the count rather than the delay's setting: with a stepDelay of 0.35
    // and a multiplier of 2, a step falls due after 0.175 seconds.
    if (_delayCounter * Entity()->MoveAnimationSpeedMultiplier() < CurrentFootstepSettings().stepDelay)
        return;
    // Reset before the ground check, so a step that falls due in mid-air is dropped instead of
    // being saved for the landing.
    _delayCounter = 0;
    if (Has(state, MovementState::IsUnderWater) || Has(state, MovementState::IsGrounded))
        PlaySound();
}

void CharacterFootstepSoundComponent::PlaySound() {
    // Switching the effects off silences steps whichever volume they follow.
    if (!audioSource || !AudioManager::CanPlay() || !AudioManager::Singleton()->sfxVolumeSetting.IsOn())
        return;
    if (Entity()->MuteFootstepSound() || Entity()->PassengingVehicleEntity())
        return;
    const FootstepSettings& settings = CurrentFootstepSettings();
    audioSource->pitch = Random::Range(settings.randomPitchMin, settings.randomPitchMax);
    // The random volume is scaled again by the volume setting: 0.8 at a level of 0.5 plays at 0.4.
    PlayOnce(settings.soundData, Random::Range(settings.randomVolumeMin, settings.randomVolumeMax));
}

const FootstepSettings& CharacterFootstepSoundComponent::CurrentFootstepSettings() const {
    // Water outranks the gait, so an entity that sprints under water still gets the swim settings.
    if (Has(Entity()->GetMovementState(), MovementState::IsUnderWater))
        return swimFootstepSettings;
    switch (Entity()->GetExtraMovementState()) {
    case ExtraMovementState::IsSprinting:
        return sprintFootstepSettings;
    case ExtraMovementState::IsWalking:
        return walkFootstepSettings;
    case ExtraMovementState::IsCrouching:
        return crouchFootstepSettings;
    case ExtraMovementState::IsCrawling:
        return crawlFootstepSettings;
    default:
        return moveFootstepSettings;
    }
}

} // namespace Orvane
