/*
 * Registers the animation records under string names and works out the timing of an action. The
 * records nest: clips sit in states, states in gaits, and gaits in bodies, which the weapon and
 * default sets extend through Base. Two templates are described once and instantiated for both
 * kinds of state, so the plain and the wielding variants share their field names. For timing,
 * GetTriggerDurations splits the length that GetClipLength chooses, and neither applies the
 * state's speed rate.
 */
#include "gamedata/model/playables/PlayableAnimations.h"

#include "core/audio/FollowedSource.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/BoneMask.h"
#include "engine/audio/AudioClip.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane::GameData::Model::Playables {

// True for ActionState and false for its base AnimState, since same_as compares exact types. The
// templates below use it to tell their two instantiations apart.
template <class State>
constexpr bool IS_WIELDING = std::same_as<State, ActionState>;

void AnimState::Describe(TypeBuilder<AnimState>& type) {
    type.Field("clip", &AnimState::clip);
    type.Field("animSpeedRate", &AnimState::animSpeedRate);
    type.Field("transitionDuration", &AnimState::transitionDuration);
    type.Field("isAdditive", &AnimState::isAdditive);
    type.Field("applyFootIk", &AnimState::applyFootIk);
    type.Field("applyPlayableIk", &AnimState::applyPlayableIk);
    type.Shorthand("clip");
}

void ActionState::Describe(TypeBuilder<ActionState>& type) {
    type.Base<AnimState>();
    type.Field("avatarMask", &ActionState::avatarMask);
    // The clip itself is registered through AnimState; the shorthand is declared again on this
    // type's own builder.
    type.Shorthand("clip");
}

template <class State>
void MoveStatesOf<State>::Describe(TypeBuilder<MoveStatesOf>& type) {
    // Both instantiations run this body, so a fixed name would be shared by two different types.
    // With ActionState the name is WieldMoveStates, with AnimState it is MoveStates.
    type.Name(IS_WIELDING<State> ? "WieldMoveStates" : "MoveStates");
    type.Field("forwardState", &MoveStatesOf::forwardState);
    type.Field("backwardState", &MoveStatesOf::backwardState);
    type.Field("leftState", &MoveStatesOf::leftState);
    type.Field("rightState", &MoveStatesOf::rightState);
    type.Field("forwardLeftState", &MoveStatesOf::forwardLeftState);
    type.Field("forwardRightState", &MoveStatesOf::forwardRightState);
    type.Field("backwardLeftState", &MoveStatesOf::backwardLeftState);
    type.Field("backwardRightState", &MoveStatesOf::backwardRightState);
    type.Shorthand("forwardState");
}

// The body of Describe stands in this source file, so other sources link against these two
// instantiations. They must come after the definition, and a third kind of state would need a line
// of its own.
template struct MoveStatesOf<AnimState>;
template struct MoveStatesOf<ActionState>;

void HolsterAnimation::Describe(TypeBuilder<HolsterAnimation>& type) {
    type.Field("sheathState", &HolsterAnimation::sheathState);
    type.Field("sheathedDurationRate", &HolsterAnimation::sheathedDurationRate);
    type.Field("unsheathState", &HolsterAnimation::unsheathState);
    type.Field("unsheathedDurationRate", &HolsterAnimation::unsheathedDurationRate);
}

void ActionAnimation::Describe(TypeBuilder<ActionAnimation>& type) {
    type.Name("PlayableActionAnimation");
    type.Field("state", &ActionAnimation::state);
    type.Field("triggerDurationRates", &ActionAnimation::triggerDurationRates);
    type.Field("durationType", &ActionAnimation::durationType);
    type.Field("fixedDuration", &ActionAnimation::fixedDuration);
    type.Field("extendDuration", &ActionAnimation::extendDuration);
    type.Field("audioClips", &ActionAnimation::audioClips);
    type.Shorthand("state");
}

// A fixed duration wins even when a clip is set, and it also gives a length to an action that has
// no clip.
float ActionAnimation::GetClipLength() const {
    if (durationType == AnimationDurationType::ByFixedDuration)
        return fixedDuration;
    // Without a clip the length is 0, so the trigger intervals become 0 as well and the action
    // still has a valid, empty timing.
    return state.clip ? state.clip->Length() : 0;
}

std::vector<float> ActionAnimation::GetTriggerDurations() const {
    return TriggerIntervals(triggerDurationRates, 0.5f, GetClipLength());
}

Engine::AudioClip* ActionAnimation::GetRandomAudioClip() const {
    return PickRandomClip(audioClips);
}

template <class State>
void BodyStatesOf<State>::Describe(TypeBuilder<BodyStatesOf>& type) {
    type.Name(IS_WIELDING<State> ? "WieldBodyStates" : "BodyStates");
    type.Field("idleState", &BodyStatesOf::idleState);
    type.Field("moveStates", &BodyStatesOf::moveStates);
    type.Field("sprintStates", &BodyStatesOf::sprintStates);
    type.Field("walkStates", &BodyStatesOf::walkStates);
    type.Field("crouchIdleState", &BodyStatesOf::crouchIdleState);
    type.Field("crouchMoveStates", &BodyStatesOf::crouchMoveStates);
    type.Field("crawlIdleState", &BodyStatesOf::crawlIdleState);
    type.Field("crawlMoveStates", &BodyStatesOf::crawlMoveStates);
    type.Field("swimIdleState", &BodyStatesOf::swimIdleState);
    type.Field("swimMoveStates", &BodyStatesOf::swimMoveStates);
    type.Field("jumpState", &BodyStatesOf::jumpState);
    type.Field("fallState", &BodyStatesOf::fallState);
    type.Field("landedState", &BodyStatesOf::landedState);
    // This state and pickupState are ActionState in both variants, so they can carry a bone mask
    // even in a plain body.
    type.Field("hurtState", &BodyStatesOf::hurtState);
    type.Field("deadState", &BodyStatesOf::deadState);
    type.Field("pickupState", &BodyStatesOf::pickupState);
}

template struct BodyStatesOf<AnimState>;
template struct BodyStatesOf<ActionState>;

void ArmedAnimations::Describe(TypeBuilder<ArmedAnimations>& type) {
    type.Base<BodyStatesOf<AnimState>>();
    type.Field("rightHandChargeState", &ArmedAnimations::rightHandChargeState);
    type.Field("leftHandChargeState", &ArmedAnimations::leftHandChargeState);
    type.Field("rightHandAttackAnimations", &ArmedAnimations::rightHandAttackAnimations);
    type.Field("leftHandAttackAnimations", &ArmedAnimations::leftHandAttackAnimations);
    type.Field("rightHandReloadAnimation", &ArmedAnimations::rightHandReloadAnimation);
    type.Field("leftHandReloadAnimation", &ArmedAnimations::leftHandReloadAnimation);
    type.Field("rightHandWeaponSheathingAnimation", &ArmedAnimations::rightHandWeaponSheathingAnimation);
    type.Field("leftHandWeaponSheathingAnimation", &ArmedAnimations::leftHandWeaponSheathingAnimation);
}

void WeaponAnimations::Describe(TypeBuilder<WeaponAnimations>& type) {
    type.Base<ArmedAnimations>();
    type.Name("PlayableWeaponAnimations");
    type.Field("weaponType", &WeaponAnimations::weaponType);
}

void WieldWeaponAnimations::Describe(TypeBuilder<WieldWeaponAnimations>& type) {
    // Building on the ActionState variant lets the idle state and the gaits carry a bone mask too.
    // Attacks, charges and reloads are absent because this type does not extend ArmedAnimations.
    type.Base<BodyStatesOf<ActionState>>();
    type.Field("weaponType", &WieldWeaponAnimations::weaponType);
}

void DefaultAnimations::Describe(TypeBuilder<DefaultAnimations>& type) {
    type.Base<ArmedAnimations>();
    type.Name("PlayableDefaultAnimations");
    type.Field("skillCastState", &DefaultAnimations::skillCastState);
    type.Field("skillActivateAnimation", &DefaultAnimations::skillActivateAnimation);
    type.Field("leftHandShieldSheathingAnimation", &DefaultAnimations::leftHandShieldSheathingAnimation);
}

void SkillAnimations::Describe(TypeBuilder<SkillAnimations>& type) {
    type.Name("PlayableSkillAnimations");
    type.Field("skill", &SkillAnimations::skill);
    type.Field("castState", &SkillAnimations::castState);
    type.Field("activateAnimationType", &SkillAnimations::activateAnimationType);
    type.Field("activateAnimation", &SkillAnimations::activateAnimation);
}

} // namespace Orvane::GameData::Model::Playables
