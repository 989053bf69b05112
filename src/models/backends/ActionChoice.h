#pragma once

#include "core/AnimActionType.h"
#include "core/Vocabulary.h"
#include "gamedata/model/AnimationTiming.h"
#include "models/ActionTiming.h"

/// How the 3D models find an action: in the set of the weapon type or skill, and failing that in the default set.
/// Their records differ, but name these fields alike.
namespace Orvane::ActionChoice {

template <class Model>
using ActionOf = decltype(Model::defaultAnimations.skillActivateAnimation);

/// A weapon type's empty list counts: it has no such attack.
template <class Model>
std::span<const ActionOf<Model>> Attacks(Model& model, int dataId, bool isLeftHand) {
    const auto listOf = [&](const auto& set) -> const auto& {
        return isLeftHand ? set.leftHandAttackAnimations : set.rightHandAttackAnimations;
    };
    const auto* weapon = model.TryGetWeaponAnimations(dataId);
    const auto& list = weapon && listOf(*weapon) ? listOf(*weapon) : listOf(model.defaultAnimations);
    return list ? std::span(*list) : std::span<const ActionOf<Model>>();
}

template <class Model>
const ActionOf<Model>& Reload(Model& model, int dataId, bool isLeftHand) {
    const auto reloadOf = [&](const auto& set) -> const auto& {
        return isLeftHand ? set.leftHandReloadAnimation : set.rightHandReloadAnimation;
    };
    const auto* weapon = model.TryGetWeaponAnimations(dataId);
    return weapon && reloadOf(*weapon).HasClip() ? reloadOf(*weapon) : reloadOf(model.defaultAnimations);
}

template <class Model>
const ActionOf<Model>& SkillActivation(Model& model, int dataId) {
    const auto* skill = model.TryGetSkillAnimations(dataId);
    return skill && skill->activateAnimation.HasClip() ? skill->activateAnimation
                                                       : model.defaultAnimations.skillActivateAnimation;
}

/// Null for an attack variant that does not exist, and for a kind of action that has no records.
template <class Model>
const ActionOf<Model>* Exact(Model& model, AnimActionType type, int dataId, int index) {
    switch (type) {
    case AnimActionType::AttackRightHand:
    case AnimActionType::AttackLeftHand: {
        const auto attacks = Attacks(model, dataId, type == AnimActionType::AttackLeftHand);
        return HasIndex(attacks, index) ? &attacks[index] : nullptr;
    }
    case AnimActionType::ReloadRightHand:
    case AnimActionType::ReloadLeftHand:
        return &Reload(model, dataId, type == AnimActionType::ReloadLeftHand);
    case AnimActionType::SkillRightHand:
    case AnimActionType::SkillLeftHand:
        return &SkillActivation(model, dataId);
    default:
        return nullptr;
    }
}

/// What to play: the first attack stands in for an unknown variant, and an empty action for nothing.
template <class Model>
ActionOf<Model> ToPlay(Model& model, AnimActionType type, int dataId, int index) {
    const auto* action = Exact(model, type, dataId, index);
    if (!action)
        action = Exact(model, type, dataId, 0);
    return action ? *action : ActionOf<Model>();
}

template <class Model>
ActionTiming Timing(Model& model, AnimActionType type, int dataId, int index) {
    const auto* action = Exact(model, type, dataId, index);
    if (!action)
        return {.animationIndex = index};
    return {true, index, action->GetAnimSpeedRate(), action->GetTriggerDurations(), action->GetTotalDuration()};
}

template <class Model>
SkillActivateAnimationType SkillActivationType(Model& model, int dataId) {
    const auto* skill = model.TryGetSkillAnimations(dataId);
    return skill ? skill->activateAnimationType : SkillActivateAnimationType::UseActivateAnimation;
}

} // namespace Orvane::ActionChoice
