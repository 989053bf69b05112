#pragma once

#include "gamedata/Forward.h"
#include "gamedata/model/AnimationTiming.h"
#include "models/backends/clips/MovementClips.h"

// The animation records of AnimatorCharacterModel and AnimationCharacterModel.

namespace Orvane {

/// An attack, reload or skill activation, with the moments at which it takes effect.
struct ActionAnimation {
    Engine::AnimationClip* clip = nullptr;
    bool playClipAllLayers = false;
    /// 0 means 1.
    float animSpeedRate = 0;
    /// The fraction of the length at which it takes effect.
    float triggerDurationRate = 0;
    /// Ascending fractions, for several hits in place of the one.
    std::vector<float> multiHitTriggerDurationRates;
    AnimationDurationType durationType = AnimationDurationType::ByClipLength;
    float fixedDuration = 0;
    /// Seconds after the clip before the action counts as finished.
    float extendDuration = 0;
    /// One of them is played at the start.
    std::vector<Engine::AudioClip*> audioClips;

    static void Describe(TypeBuilder<ActionAnimation>& type);

    bool HasClip() const { return clip != nullptr; }
    float GetClipLength() const;
    float GetAnimSpeedRate() const { return RateOrOne(animSpeedRate); }
    float GetExtendDuration() const { return extendDuration; }
    float GetTotalDuration() const { return GetClipLength() + extendDuration; }
    std::vector<float> GetTriggerDurations() const;
    Engine::AudioClip* GetRandomAudioClip() const;
};

/// What a weapon type's set and the default set have in common.
struct ArmedClips : MovementClips {
    Engine::AnimationClip* rightHandChargeClip = nullptr;
    Engine::AnimationClip* leftHandChargeClip = nullptr;
    /// A weapon type that leaves a list out uses the default one; one that gives an empty list has no such attack.
    std::optional<std::vector<ActionAnimation>> rightHandAttackAnimations;
    std::optional<std::vector<ActionAnimation>> leftHandAttackAnimations;
    ActionAnimation rightHandReloadAnimation;
    ActionAnimation leftHandReloadAnimation;

    static void Describe(TypeBuilder<ArmedClips>& type);

    Engine::AnimationClip* ChargeClip(bool isLeftHand) const {
        return isLeftHand ? leftHandChargeClip : rightHandChargeClip;
    }
};

/// The clips and actions of a character who holds one type of weapon.
struct WeaponAnimations : ArmedClips {
    WeaponType* weaponType = nullptr;

    static void Describe(TypeBuilder<WeaponAnimations>& type);

    const WeaponType* Data() const { return weaponType; }
};

/// What a model plays where neither the weapon type nor the skill says otherwise.
struct DefaultAnimations : ArmedClips {
    Engine::AnimationClip* skillCastClip = nullptr;
    bool playSkillCastClipAllLayers = false;
    ActionAnimation skillActivateAnimation;

    static void Describe(TypeBuilder<DefaultAnimations>& type);
};

/// The casting and activation of one skill.
struct SkillAnimations {
    BaseSkill* skill = nullptr;
    Engine::AnimationClip* castClip = nullptr;
    bool playCastClipAllLayers = false;
    SkillActivateAnimationType activateAnimationType = SkillActivateAnimationType::UseActivateAnimation;
    ActionAnimation activateAnimation;

    static void Describe(TypeBuilder<SkillAnimations>& type);

    const BaseSkill* Data() const { return skill; }
};

} // namespace Orvane
