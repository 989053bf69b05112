/*
 * Declares a targeted active skill whose range and buff depend on its level, while the restored
 * shares do not.
 */
#pragma once

#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

/// Brings a dead player back where they fell.
class SimpleResurrectionSkill : public BaseSkill {
public:
    // Serves as the cast distance, looked up by skill level.
    IncrementalFloat buffDistance;
    /// What the resurrected player receives.
    Buff buff;
    // Shares of the target's maximum.
    float resurrectHpRate = 0.1f;
    // Plain floats, unlike buffDistance, so a higher skill level does not restore more.
    float resurrectMpRate = 0.1f;
    float resurrectStaminaRate = 0.1f;
    float resurrectFoodRate = 0.1f;
    float resurrectWaterRate = 0.1f;

    static void Describe(TypeBuilder<SimpleResurrectionSkill>& type);

    SkillType GetSkillType() const override { return SkillType::Active; }
    bool IsBuff() const override { return true; }
    // Fixed, since the effect acts on the player named by the use and has no fallback to the user.
    bool RequiredTarget() const override { return true; }
    const Buff& GetBuff() const override { return buff; }
    // The user and the hand are ignored, so the weapon held does not change the range.
    float GetCastDistance(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const override {
        return buffDistance.GetAmount(skillLevel);
    }
    bool CanUse(BaseCharacterEntity* character, int level, bool isLeftHand, uint32_t targetObjectId,
                UITextKeys& gameMessage, bool isItem = false) const override;

protected:
    void ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) override;
};

} // namespace Orvane
