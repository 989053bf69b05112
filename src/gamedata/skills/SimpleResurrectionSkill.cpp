/*
 * Revives a dead player in two stages: CanUse accepts only a dead player as target, and
 * ApplySkillImplement looks the target up again before it restores the stats and applies the buff.
 */
#include "gamedata/skills/SimpleResurrectionSkill.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

void SimpleResurrectionSkill::Describe(TypeBuilder<SimpleResurrectionSkill>& type) {
    type.Base<BaseSkill>();
    type.Field("buffDistance", &SimpleResurrectionSkill::buffDistance);
    type.Field("buff", &SimpleResurrectionSkill::buff);
    type.Field("resurrectHpRate", &SimpleResurrectionSkill::resurrectHpRate);
    type.Field("resurrectMpRate", &SimpleResurrectionSkill::resurrectMpRate);
    type.Field("resurrectStaminaRate", &SimpleResurrectionSkill::resurrectStaminaRate);
    type.Field("resurrectFoodRate", &SimpleResurrectionSkill::resurrectFoodRate);
    type.Field("resurrectWaterRate", &SimpleResurrectionSkill::resurrectWaterRate);
}

bool SimpleResurrectionSkill::CanUse(BaseCharacterEntity* character, int level, bool isLeftHand,
                                     uint32_t targetObjectId, UITextKeys& gameMessage, bool isItem) const {
    if (!BaseSkill::CanUse(character, level, isLeftHand, targetObjectId, gameMessage, isItem))
        return false;
    // The lookup is by player type, so an id that belongs to a monster finds no target and the use
    // is refused.
    const auto* target = character->FindSpawned<BasePlayerCharacterEntity>(targetObjectId);
    return target && target->IsDead();
}

void SimpleResurrectionSkill::ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) {
    auto* target = skillUser.FindSpawned<BasePlayerCharacterEntity>(use.targetObjectId);
    // The target is tested again because it may have left or been revived since CanUse accepted
    // it. Only the server goes on.
    if (!skillUser.IsServer() || !target || !target->IsDead())
        return;
    // Rounding up keeps small shares above zero: 0.1 of 255 gives 26, and 0.1 of 5 gives 1. A rate
    // of 0 still gives 0.
    target->SetCurrentHp(Math::CeilToInt(resurrectHpRate * target->MaxHp()));
    target->SetCurrentMp(Math::CeilToInt(resurrectMpRate * target->MaxMp()));
    target->SetCurrentStamina(Math::CeilToInt(resurrectStaminaRate * target->MaxStamina()));
    target->SetCurrentFood(Math::CeilToInt(resurrectFoodRate * target->MaxFood()));
    target->SetCurrentWater(Math::CeilToInt(resurrectWaterRate * target->MaxWater()));
    target->StopMove();
    // The stats are set before this call, so the respawn goes out with the restored values already
    // in place.
    target->CallAllOnRespawn();
    target->ApplyBuff(DataId(), BuffType::SkillBuff, use.skillLevel, skillUser.GetInfo(), use.weapon);
}

} // namespace Orvane
