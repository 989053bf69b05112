/*
 * Registers the fields of the animation records and works out the timing of an action. The weapon
 * and default records both build on ArmedClips, which builds on MovementClips, so a field
 * registered at a lower level appears in each record above it. An action's length comes from
 * GetClipLength, and its trigger moments are derived from that same length.
 */
#include "models/backends/clips/ClipAnimations.h"

#include "core/audio/FollowedSource.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

void ActionAnimation::Describe(TypeBuilder<ActionAnimation>& type) {
    type.Field("clip", &ActionAnimation::clip);
    type.Field("playClipAllLayers", &ActionAnimation::playClipAllLayers);
    type.Field("animSpeedRate", &ActionAnimation::animSpeedRate);
    type.Field("triggerDurationRate", &ActionAnimation::triggerDurationRate);
    type.Field("multiHitTriggerDurationRates", &ActionAnimation::multiHitTriggerDurationRates);
    type.Field("durationType", &ActionAnimation::durationType);
    type.Field("fixedDuration", &ActionAnimation::fixedDuration);
    type.Field("extendDuration", &ActionAnimation::extendDuration);
    type.Field("audioClips", &ActionAnimation::audioClips);
    type.Shorthand("clip");
}

// The speed rate and extendDuration are left out: a 1.2 second clip with a rate of 2 still gives
// 1.2. A fixed duration applies even without a clip; otherwise a missing clip gives 0.
float ActionAnimation::GetClipLength() const {
    if (durationType == AnimationDurationType::ByFixedDuration)
        return fixedDuration;
    return clip ? clip->Length() : 0;
}

std::vector<float> ActionAnimation::GetTriggerDurations() const {
    // Because the fractions apply to GetClipLength, a fixed duration moves the hits too: a rate of
    // 0.5 with a fixed 2 seconds takes effect after 1 second, whatever the clip's length.
    return TriggerIntervals(multiHitTriggerDurationRates, triggerDurationRate, GetClipLength());
}

Engine::AudioClip* ActionAnimation::GetRandomAudioClip() const {
    // Draws anew on each call, so two calls for the same action may give different sounds.
    return PickRandomClip(audioClips);
}

void ArmedClips::Describe(TypeBuilder<ArmedClips>& type) {
    type.Base<MovementClips>();
    type.Field("rightHandChargeClip", &ArmedClips::rightHandChargeClip);
    type.Field("leftHandChargeClip", &ArmedClips::leftHandChargeClip);
    type.Field("rightHandAttackAnimations", &ArmedClips::rightHandAttackAnimations);
    type.Field("leftHandAttackAnimations", &ArmedClips::leftHandAttackAnimations);
    type.Field("rightHandReloadAnimation", &ArmedClips::rightHandReloadAnimation);
    type.Field("leftHandReloadAnimation", &ArmedClips::leftHandReloadAnimation);
}

void WeaponAnimations::Describe(TypeBuilder<WeaponAnimations>& type) {
    type.Base<ArmedClips>();
    type.Field("weaponType", &WeaponAnimations::weaponType);
}

// These fields exist only in the default set; a skill's own counterparts are in SkillAnimations.
void DefaultAnimations::Describe(TypeBuilder<DefaultAnimations>& type) {
    type.Base<ArmedClips>();
    type.Field("skillCastClip", &DefaultAnimations::skillCastClip);
    type.Field("playSkillCastClipAllLayers", &DefaultAnimations::playSkillCastClipAllLayers);
    type.Field("skillActivateAnimation", &DefaultAnimations::skillActivateAnimation);
}

void SkillAnimations::Describe(TypeBuilder<SkillAnimations>& type) {
    type.Field("skill", &SkillAnimations::skill);
    type.Field("castClip", &SkillAnimations::castClip);
    type.Field("playCastClipAllLayers", &SkillAnimations::playCastClipAllLayers);
    type.Field("activateAnimationType", &SkillAnimations::activateAnimationType);
    type.Field("activateAnimation", &SkillAnimations::activateAnimation);
}

} // namespace Orvane
