#pragma once

#include "core/Vocabulary.h"
#include "gamedata/model/AnimationTiming.h"

namespace Orvane::Engine {
class AnimationClip;
class BoneMask;
class AudioClip;
} // namespace Orvane::Engine

namespace Orvane {
class BaseSkill;
class WeaponType;
} // namespace Orvane

/// The animation records of PlayableCharacterModel. Weapon types and skills carry them too, for every such model.
namespace Orvane::GameData::Model::Playables {

/// A state of the base layer. Content may write just its clip.
struct AnimState {
    Engine::AnimationClip* clip = nullptr;
    /// 0 means 1.
    float animSpeedRate = 0;
    /// The seconds over which it fades in; 0 means the model's.
    float transitionDuration = 0;
    bool isAdditive = false;
    /// These two are carried for add-ons: the engine has no inverse kinematics of its own.
    bool applyFootIk = false;
    bool applyPlayableIk = false;

    static void Describe(TypeBuilder<AnimState>& type);
};

/// A state of the left-hand layer, or an action, which may move only a part of the body.
struct ActionState : AnimState {
    Engine::BoneMask* avatarMask = nullptr;

    static void Describe(TypeBuilder<ActionState>& type);
};

/// One gait in eight directions. Content may write just the forward state.
template <class State>
struct MoveStatesOf {
    State forwardState;
    State backwardState;
    State leftState;
    State rightState;
    State forwardLeftState;
    State forwardRightState;
    State backwardLeftState;
    State backwardRightState;

    static void Describe(TypeBuilder<MoveStatesOf>& type);
};

using MoveStates = MoveStatesOf<AnimState>;
using WieldMoveStates = MoveStatesOf<ActionState>;

/// Putting a weapon away and drawing it. Each rate is the fraction of its state at which the weapon changes place.
struct HolsterAnimation {
    ActionState sheathState;
    float sheathedDurationRate = 0;
    ActionState unsheathState;
    float unsheathedDurationRate = 0;

    static void Describe(TypeBuilder<HolsterAnimation>& type);
};

/// An attack, reload or skill activation, with the moments at which it takes effect.
struct ActionAnimation {
    ActionState state;
    /// Ascending fractions of the length. Without any, it takes effect half way through.
    std::vector<float> triggerDurationRates;
    AnimationDurationType durationType = AnimationDurationType::ByClipLength;
    float fixedDuration = 0;
    /// Seconds after the clip before the action counts as finished.
    float extendDuration = 0;
    /// One of them is played at the start.
    std::vector<Engine::AudioClip*> audioClips;

    static void Describe(TypeBuilder<ActionAnimation>& type);

    bool HasClip() const { return state.clip != nullptr; }
    float GetClipLength() const;
    float GetAnimSpeedRate() const { return RateOrOne(state.animSpeedRate); }
    float GetExtendDuration() const { return extendDuration; }
    float GetTotalDuration() const { return GetClipLength() + extendDuration; }
    std::vector<float> GetTriggerDurations() const;
    Engine::AudioClip* GetRandomAudioClip() const;
};

/// How a body stands, moves and reacts.
template <class State>
struct BodyStatesOf {
    State idleState;
    MoveStatesOf<State> moveStates;
    MoveStatesOf<State> sprintStates;
    MoveStatesOf<State> walkStates;
    State crouchIdleState;
    MoveStatesOf<State> crouchMoveStates;
    State crawlIdleState;
    MoveStatesOf<State> crawlMoveStates;
    State swimIdleState;
    MoveStatesOf<State> swimMoveStates;
    State jumpState;
    State fallState;
    State landedState;
    ActionState hurtState;
    State deadState;
    ActionState pickupState;

    static void Describe(TypeBuilder<BodyStatesOf>& type);
};

/// What a weapon type's set and the default set have in common.
struct ArmedAnimations : BodyStatesOf<AnimState> {
    ActionState rightHandChargeState;
    ActionState leftHandChargeState;
    /// A weapon type that leaves a list out uses the default one; one that gives an empty list has no such attack.
    std::optional<std::vector<ActionAnimation>> rightHandAttackAnimations;
    std::optional<std::vector<ActionAnimation>> leftHandAttackAnimations;
    ActionAnimation rightHandReloadAnimation;
    ActionAnimation leftHandReloadAnimation;
    HolsterAnimation rightHandWeaponSheathingAnimation;
    HolsterAnimation leftHandWeaponSheathingAnimation;

    static void Describe(TypeBuilder<ArmedAnimations>& type);
};

/// The states and actions of a character who holds one type of weapon.
struct WeaponAnimations : ArmedAnimations {
    WeaponType* weaponType = nullptr;

    static void Describe(TypeBuilder<WeaponAnimations>& type);

    const WeaponType* Data() const { return weaponType; }
};

/// How the left hand carries one type of weapon, or a shield.
struct WieldWeaponAnimations : BodyStatesOf<ActionState> {
    WeaponType* weaponType = nullptr;

    static void Describe(TypeBuilder<WieldWeaponAnimations>& type);

    const WeaponType* Data() const { return weaponType; }
};

/// What a model plays where neither the weapon type nor the skill says otherwise.
struct DefaultAnimations : ArmedAnimations {
    ActionState skillCastState;
    ActionAnimation skillActivateAnimation;
    HolsterAnimation leftHandShieldSheathingAnimation;

    static void Describe(TypeBuilder<DefaultAnimations>& type);
};

/// The casting and activation of one skill.
struct SkillAnimations {
    BaseSkill* skill = nullptr;
    ActionState castState;
    SkillActivateAnimationType activateAnimationType = SkillActivateAnimationType::UseActivateAnimation;
    ActionAnimation activateAnimation;

    static void Describe(TypeBuilder<SkillAnimations>& type);

    const BaseSkill* Data() const { return skill; }
};

} // namespace Orvane::GameData::Model::Playables
