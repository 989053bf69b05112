#pragma once

#include "core/DirectionType2D.h"
#include "gamedata/Forward.h"
#include "gamedata/model/AnimationTiming.h"

// The animation records of the 2D models, which differ only in their kind of clip.

namespace Orvane::Engine {
class AnimationClip;
}

namespace Orvane {

class AnimationClip2D;

/// One animation, with a clip for each way that the character can face.
template <class Clip>
struct CharacterAnimation2DOf {
    Clip* down = nullptr;
    Clip* up = nullptr;
    Clip* left = nullptr;
    Clip* right = nullptr;
    Clip* downLeft = nullptr;
    Clip* downRight = nullptr;
    Clip* upLeft = nullptr;
    Clip* upRight = nullptr;

    static void Describe(TypeBuilder<CharacterAnimation2DOf>& type);

    /// `down` and `up` stand in for the diagonals that are missing.
    Clip* GetClipByDirection(DirectionType2D directionType) const;
};

/// An attack, reload or skill activation, with the moments at which it takes effect.
template <class Clip>
struct ActionAnimation2DOf : CharacterAnimation2DOf<Clip> {
    /// The fraction of the clip at which it takes effect.
    float triggerDurationRate = 0;
    /// Ascending fractions, for several hits in place of the one.
    std::vector<float> multiHitTriggerDurationRates;
    /// Seconds after the clip before the action counts as finished.
    float extraDuration = 0;
    /// One of them is played at the start.
    std::vector<Engine::AudioClip*> audioClips;

    static void Describe(TypeBuilder<ActionAnimation2DOf>& type);

    std::vector<float> GetTriggerDurations(float clipLength) const {
        return TriggerIntervals(multiHitTriggerDurationRates, triggerDurationRate, clipLength);
    }
    float GetTotalDuration(float clipLength) const { return clipLength + extraDuration; }
    float GetExtraDuration() const { return extraDuration; }
    Engine::AudioClip* GetRandomAudioClip() const;
};

/// The actions of one type of weapon. It has none of those that it leaves out: the default ones do not stand in.
template <class Clip>
struct WeaponAnimations2DOf {
    WeaponType* weaponType = nullptr;
    std::optional<ActionAnimation2DOf<Clip>> rightHandAttackAnimation;
    std::optional<ActionAnimation2DOf<Clip>> leftHandAttackAnimation;
    std::optional<ActionAnimation2DOf<Clip>> rightHandReloadAnimation;
    std::optional<ActionAnimation2DOf<Clip>> leftHandReloadAnimation;

    static void Describe(TypeBuilder<WeaponAnimations2DOf>& type);

    const WeaponType* Data() const { return weaponType; }
};

/// The casting and activation of one skill.
template <class Clip>
struct SkillAnimations2DOf {
    BaseSkill* skill = nullptr;
    /// The state-machine model's content calls it `castClip`.
    std::optional<CharacterAnimation2DOf<Clip>> castAnimation;
    SkillActivateAnimationType activateAnimationType = SkillActivateAnimationType::UseActivateAnimation;
    std::optional<ActionAnimation2DOf<Clip>> activateAnimation;

    static void Describe(TypeBuilder<SkillAnimations2DOf>& type);

    const BaseSkill* Data() const { return skill; }
};

using CharacterAnimation2D = CharacterAnimation2DOf<AnimationClip2D>;
using ActionAnimation2D = ActionAnimation2DOf<AnimationClip2D>;
using WeaponAnimations2D = WeaponAnimations2DOf<AnimationClip2D>;
using SkillAnimations2D = SkillAnimations2DOf<AnimationClip2D>;

using AnimatorCharacterAnimation2D = CharacterAnimation2DOf<Engine::AnimationClip>;
using AnimatorActionAnimation2D = ActionAnimation2DOf<Engine::AnimationClip>;
using AnimatorWeaponAnimations2D = WeaponAnimations2DOf<Engine::AnimationClip>;
using AnimatorSkillAnimations2D = SkillAnimations2DOf<Engine::AnimationClip>;

/// The name that content knows one of these templates by.
template <class Clip>
std::string NameOf2D(std::string_view name) {
    return std::string(std::same_as<Clip, AnimationClip2D> ? "" : "Animator").append(name);
}

} // namespace Orvane
