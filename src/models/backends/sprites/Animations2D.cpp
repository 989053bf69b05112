/*
 * Tells the type builder how the 2D animation records are laid out and picks the clip for the way
 * a character faces. Each record is a template over its kind of clip, so one set of definitions
 * serves both the sprite clips and the engine's clips. The bodies are defined here, and the
 * explicit instantiations at the end generate them for those two kinds.
 */
#include "models/backends/sprites/Animations2D.h"

#include "core/audio/FollowedSource.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/backends/sprites/AnimationClip2D.h"

namespace Orvane {

template <class Clip>
void CharacterAnimation2DOf<Clip>::Describe(TypeBuilder<CharacterAnimation2DOf>& type) {
    // Gives "CharacterAnimation2D" for sprite clips and "AnimatorCharacterAnimation2D" for the
    // engine's, so that the two instantiations register under different names.
    type.Name(NameOf2D<Clip>("CharacterAnimation2D"));
    type.Field("down", &CharacterAnimation2DOf::down);
    type.Field("up", &CharacterAnimation2DOf::up);
    type.Field("left", &CharacterAnimation2DOf::left);
    type.Field("right", &CharacterAnimation2DOf::right);
    type.Field("downLeft", &CharacterAnimation2DOf::downLeft);
    type.Field("downRight", &CharacterAnimation2DOf::downRight);
    type.Field("upLeft", &CharacterAnimation2DOf::upLeft);
    type.Field("upRight", &CharacterAnimation2DOf::upRight);
}

template <class Clip>
Clip* CharacterAnimation2DOf<Clip>::GetClipByDirection(DirectionType2D directionType) const {
    switch (directionType) {
    case DirectionType2D::Up:
        return up;
    case DirectionType2D::Left:
        return left;
    case DirectionType2D::Right:
        return right;
    case DirectionType2D::DownLeft:
        return downLeft ? downLeft : down;
    case DirectionType2D::DownRight:
        return downRight ? downRight : down;
    case DirectionType2D::UpLeft:
        return upLeft ? upLeft : up;
    case DirectionType2D::UpRight:
        return upRight ? upRight : up;
    // Catches the facing down as well as any value without a case of its own.
    default:
        return down;
    }
}

template <class Clip>
void ActionAnimation2DOf<Clip>::Describe(TypeBuilder<ActionAnimation2DOf>& type) {
    // Brings in the eight directions from the base record, so that only the action's own fields
    // are listed here. The word `template` is needed because the type of `type` depends on `Clip`.
    type.template Base<CharacterAnimation2DOf<Clip>>();
    type.Name(NameOf2D<Clip>("ActionAnimation2D"));
    type.Field("triggerDurationRate", &ActionAnimation2DOf::triggerDurationRate);
    type.Field("multiHitTriggerDurationRates", &ActionAnimation2DOf::multiHitTriggerDurationRates);
    type.Field("extraDuration", &ActionAnimation2DOf::extraDuration);
    type.Field("audioClips", &ActionAnimation2DOf::audioClips);
}

template <class Clip>
Engine::AudioClip* ActionAnimation2DOf<Clip>::GetRandomAudioClip() const {
    return PickRandomClip(audioClips);
}

template <class Clip>
void WeaponAnimations2DOf<Clip>::Describe(TypeBuilder<WeaponAnimations2DOf>& type) {
    type.Name(NameOf2D<Clip>("WeaponAnimations2D"));
    type.Field("weaponType", &WeaponAnimations2DOf::weaponType);
    type.Field("rightHandAttackAnimation", &WeaponAnimations2DOf::rightHandAttackAnimation);
    type.Field("leftHandAttackAnimation", &WeaponAnimations2DOf::leftHandAttackAnimation);
    type.Field("rightHandReloadAnimation", &WeaponAnimations2DOf::rightHandReloadAnimation);
    type.Field("leftHandReloadAnimation", &WeaponAnimations2DOf::leftHandReloadAnimation);
}

template <class Clip>
void SkillAnimations2DOf<Clip>::Describe(TypeBuilder<SkillAnimations2DOf>& type) {
    type.Name(NameOf2D<Clip>("SkillAnimations2D"));
    type.Field("skill", &SkillAnimations2DOf::skill);
    // The key in the content depends on the kind of clip, but both keys fill the same member.
    // Renaming either one breaks the content that uses it.
    type.Field(std::same_as<Clip, AnimationClip2D> ? "castAnimation" : "castClip", &SkillAnimations2DOf::castAnimation);
    type.Field("activateAnimationType", &SkillAnimations2DOf::activateAnimationType);
    type.Field("activateAnimation", &SkillAnimations2DOf::activateAnimation);
}

// Code that includes only the header sees declarations of the members defined above, so a further
// kind of clip needs its own four lines here, or it fails to link.
template struct CharacterAnimation2DOf<AnimationClip2D>;
template struct ActionAnimation2DOf<AnimationClip2D>;
template struct WeaponAnimations2DOf<AnimationClip2D>;
template struct SkillAnimations2DOf<AnimationClip2D>;
template struct CharacterAnimation2DOf<Engine::AnimationClip>;
template struct ActionAnimation2DOf<Engine::AnimationClip>;
template struct WeaponAnimations2DOf<Engine::AnimationClip>;
template struct SkillAnimations2DOf<Engine::AnimationClip>;

} // namespace Orvane
