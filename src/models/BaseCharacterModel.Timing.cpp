/*
 * Answers questions about the timing of attacks, skills and reloads by translating them into calls
 * of GetActionTiming(), which the back-end implements. The overloads that take a weapon type or a
 * skill reduce it to its data id and go on to the integer versions, so both forms give the same
 * answer. Nothing is stored here.
 */
#include "models/BaseCharacterModel.h"

#include "core/GenericUtils.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

ActionTiming BaseCharacterModel::GetRightHandAttackAnimation(int dataId, int animationIndex) {
    return GetActionTiming(AnimActionType::AttackRightHand, dataId, animationIndex);
}

ActionTiming BaseCharacterModel::GetLeftHandAttackAnimation(int dataId, int animationIndex) {
    return GetActionTiming(AnimActionType::AttackLeftHand, dataId, animationIndex);
}

ActionTiming BaseCharacterModel::GetRandomRightHandAttackAnimation(int dataId, int randomSeed) {
    // The index depends only on the seed and the number of variants, so peers agree only if their
    // models report the same maximum.
    const int index = GenericUtils::RandomInt(randomSeed, 0, GetRightHandAttackRandomMax(dataId));
    return GetRightHandAttackAnimation(dataId, index);
}

ActionTiming BaseCharacterModel::GetRandomLeftHandAttackAnimation(int dataId, int randomSeed) {
    // Takes the maximum of the left hand, which may have a different number of variants from the
    // right.
    const int index = GenericUtils::RandomInt(randomSeed, 0, GetLeftHandAttackRandomMax(dataId));
    return GetLeftHandAttackAnimation(dataId, index);
}

ActionTiming BaseCharacterModel::GetSkillActivateAnimation(int dataId) {
    // Asks with the right-hand skill action and the default index 0; the skill has no choice of
    // hand or variant here.
    return GetActionTiming(AnimActionType::SkillRightHand, dataId);
}

ActionTiming BaseCharacterModel::GetRightHandReloadAnimation(int dataId) {
    return GetActionTiming(AnimActionType::ReloadRightHand, dataId);
}

ActionTiming BaseCharacterModel::GetLeftHandReloadAnimation(int dataId) {
    return GetActionTiming(AnimActionType::ReloadLeftHand, dataId);
}

ActionTiming BaseCharacterModel::GetRandomRightHandAttackAnimation(const WeaponType& weaponType, int randomSeed) {
    return GetRandomRightHandAttackAnimation(weaponType.DataId(), randomSeed);
}

ActionTiming BaseCharacterModel::GetRandomLeftHandAttackAnimation(const WeaponType& weaponType, int randomSeed) {
    return GetRandomLeftHandAttackAnimation(weaponType.DataId(), randomSeed);
}

ActionTiming BaseCharacterModel::GetSkillActivateAnimation(const BaseSkill& skill) {
    return GetSkillActivateAnimation(skill.DataId());
}

ActionTiming BaseCharacterModel::GetRightHandReloadAnimation(const WeaponType& weaponType) {
    return GetRightHandReloadAnimation(weaponType.DataId());
}

ActionTiming BaseCharacterModel::GetLeftHandReloadAnimation(const WeaponType& weaponType) {
    return GetLeftHandReloadAnimation(weaponType.DataId());
}

SkillActivateAnimationType BaseCharacterModel::UseSkillActivateAnimationType(const BaseSkill& skill) {
    return GetSkillActivateAnimationType(skill.DataId());
}

} // namespace Orvane
