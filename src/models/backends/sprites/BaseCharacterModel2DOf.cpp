/*
 * Finds which animation a 2D model uses for an action or a cast, and derives the action's timing
 * from it. An id leads to a weapon type's or skill's set through CacheAnimationsManager,
 * OwnOrDefault chooses between that set and the model's default, and the facing picks the clip.
 * The results are pointers into those records, and null means that there is nothing to play. Both
 * 2D models share this code through the two instantiations at the end.
 */
#include "models/backends/sprites/BaseCharacterModel2DOf.h"

#include "core/GameplayUtils.h"
#include "engine/animation/AnimationClip.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/CacheAnimationsManager.h"
#include "models/backends/ActionChoice.h"
#include "models/backends/sprites/AnimationClip2D.h"

namespace Orvane {
namespace {

/// The set's own, even if it has none, or without a set the default.
template <class Set, class Value>
const Value* OwnOrDefault(const Set* set, std::optional<Value> Set::* own, const std::optional<Value>& fallback) {
    // Both sides are const lvalues of the same type, so `chosen` refers to the original optional
    // and not to a copy. The returned pointer therefore lasts only as long as the set or the
    // default that holds it, and no longer than that optional keeps its value.
    const std::optional<Value>& chosen = set ? set->*own : fallback;
    return chosen ? &*chosen : nullptr;
}

} // namespace

template <class Clip>
void BaseCharacterModel2DOf<Clip>::Describe(TypeBuilder<BaseCharacterModel2DOf>& type) {
    type.template Base<BaseCharacterModel>();
    // Gives "BaseCharacterModel2D" or "BaseAnimatorCharacterModel2D", depending on the kind of
    // clip.
    type.Name("Base" + NameOf2D<Clip>("CharacterModel2D"));
    type.Field("idleAnimation2D", &BaseCharacterModel2DOf::idleAnimation2D);
    type.Field("moveAnimation2D", &BaseCharacterModel2DOf::moveAnimation2D);
    type.Field("deadAnimation2D", &BaseCharacterModel2DOf::deadAnimation2D);
    type.Field("defaultAttackAnimation2D", &BaseCharacterModel2DOf::defaultAttackAnimation2D);
    type.Field("defaultSkillCastAnimation2D", &BaseCharacterModel2DOf::defaultSkillCastAnimation2D);
    type.Field("defaultSkillActivateAnimation2D", &BaseCharacterModel2DOf::defaultSkillActivateAnimation2D);
    type.Field("defaultReloadAnimation2D", &BaseCharacterModel2DOf::defaultReloadAnimation2D);
    type.Field("weaponAnimations2D", &BaseCharacterModel2DOf::weaponAnimations2D);
    type.Field("skillAnimations2D", &BaseCharacterModel2DOf::skillAnimations2D);
}

template <class Clip>
DirectionType2D BaseCharacterModel2DOf<Clip>::GetDirectionType2D() const {
    return GameplayUtils::GetDirectionTypeByVector2(Direction2D());
}

template <class Clip>
ActionTiming BaseCharacterModel2DOf<Clip>::GetActionTiming(AnimActionType animActionType, int dataId, int) {
    // Uses the facing at the moment of the call, so the timing can change when the character turns
    // between clips of different lengths. With a sprite clip of 10 frames at 5 per second and an
    // `extraDuration` of 0.5, the length is 2 seconds and the total 2.5. The play speed is not
    // applied here.
    const Action* action = GetActionAnimation(animActionType, dataId);
    const Clip* clip = action ? action->GetClipByDirection(GetDirectionType2D()) : nullptr;
    // Covers both a missing action and an action without a clip for this direction; the caller
    // gets a default ActionTiming.
    if (!clip)
        return {};
    return {
        .found = true,
        .triggerDurations = action->GetTriggerDurations(clip->Length()),
        .totalDuration = action->GetTotalDuration(clip->Length()),
    };
}

template <class Clip>
SkillActivateAnimationType BaseCharacterModel2DOf<Clip>::GetSkillActivateAnimationType(int dataId) {
    return ActionChoice::SkillActivationType(*this, dataId);
}

template <class Clip>
const WeaponAnimations2DOf<Clip>* BaseCharacterModel2DOf<Clip>::TryGetWeaponAnimations(int dataId) {
    return CacheAnimationsManager::SetAndTryGetCacheWeaponAnimations(Id(), weaponAnimations2D, skillAnimations2D,
                                                                     dataId);
}

template <class Clip>
const SkillAnimations2DOf<Clip>* BaseCharacterModel2DOf<Clip>::TryGetSkillAnimations(int dataId) {
    return CacheAnimationsManager::SetAndTryGetCacheSkillAnimations(Id(), weaponAnimations2D, skillAnimations2D,
                                                                    dataId);
}

template <class Clip>
auto BaseCharacterModel2DOf<Clip>::GetActionAnimation(AnimActionType animActionType, int dataId) -> const Action* {
    using Weapon = WeaponAnimations2DOf<Clip>;
    // For attacks and reloads `dataId` stands for a weapon type. The skill cases read it as a
    // skill's id, ignore this result and make their own lookup.
    const Weapon* weapon = TryGetWeaponAnimations(dataId);
    switch (animActionType) {
    // A set that exists shuts out the default even where it is incomplete. If a weapon type has a
    // set with only a right-hand attack, a left-hand attack gives null; if it has no set at all,
    // both hands get `defaultAttackAnimation2D`.
    case AnimActionType::AttackRightHand:
        return OwnOrDefault(weapon, &Weapon::rightHandAttackAnimation, defaultAttackAnimation2D);
    case AnimActionType::AttackLeftHand:
        return OwnOrDefault(weapon, &Weapon::leftHandAttackAnimation, defaultAttackAnimation2D);
    case AnimActionType::ReloadRightHand:
        return OwnOrDefault(weapon, &Weapon::rightHandReloadAnimation, defaultReloadAnimation2D);
    case AnimActionType::ReloadLeftHand:
        return OwnOrDefault(weapon, &Weapon::leftHandReloadAnimation, defaultReloadAnimation2D);
    // A skill has one activation for both hands, so the two cases share it.
    case AnimActionType::SkillRightHand:
    case AnimActionType::SkillLeftHand:
        return OwnOrDefault(TryGetSkillAnimations(dataId), &SkillAnimations2DOf<Clip>::activateAnimation,
                            defaultSkillActivateAnimation2D);
    // Other action types have no animation here, and GetActionTiming turns this null into its
    // default result.
    default:
        return nullptr;
    }
}

template <class Clip>
auto BaseCharacterModel2DOf<Clip>::GetSkillCastAnimation(int dataId) -> const Animation* {
    // Follows the same rule as the actions: a skill whose set leaves out the cast has none, and
    // the default serves only skills without a set.
    return OwnOrDefault(TryGetSkillAnimations(dataId), &SkillAnimations2DOf<Clip>::castAnimation,
                        defaultSkillCastAnimation2D);
}

// These match the `extern template` lines in the header, which keep other sources from
// instantiating the members themselves. The two lists must stay the same.
template class BaseCharacterModel2DOf<AnimationClip2D>;
template class BaseCharacterModel2DOf<Engine::AnimationClip>;

} // namespace Orvane
