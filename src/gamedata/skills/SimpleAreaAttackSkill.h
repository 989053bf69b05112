/*
 * Joins the placing of areas from BaseAreaSkill with the damage settings from SkillAttackSettings.
 * The overrides mostly forward to those settings, while skillAttackType picks the source of the
 * base damage.
 */
#pragma once

#include "gamedata/skills/BaseAreaSkill.h"
#include "gamedata/skills/SkillAttackSettings.h"

namespace Orvane {

// A forward declaration is enough for the pointer below; the source file includes the full type.
class AreaDamageEntity;

/// Places an area that damages whoever stands in it.
class SimpleAreaAttackSkill : public BaseAreaSkill, public SkillAttackSettings {
public:
    /// Whether it deals its own damage or the weapon's.
    enum class SkillAttackType : uint8_t { Normal, BasedOnWeapon };

    AreaDamageEntity* areaDamageEntity = nullptr;
    SkillAttackType skillAttackType = SkillAttackType::Normal;
    bool isWarpToAimPosition = false;

    static void Describe(TypeBuilder<SimpleAreaAttackSkill>& type);

    // Unlike Skill, this type has no setting that turns the attack off, so its damage getters need
    // no IsAttack test.
    bool IsAttack() const override { return true; }
    bool IsDebuff() const override { return isDebuff; }
    // The result refers to this skill's own debuff or to the shared Buff::Empty. A filled-in
    // debuff is therefore ignored while isDebuff is false.
    const Buff& Debuff() const override { return isDebuff ? debuff : Buff::Empty; }
    HarvestType GetHarvestType() const override { return harvestType; }
    IncrementalMinMaxFloat HarvestDamageAmount() const override { return harvestDamageAmount; }

    ElementDamage GetBaseAttackDamageAmount(const ICharacterData& skillUser, int skillLevel,
                                            bool isLeftHand) const override {
        // Only the base damage depends on skillAttackType. Inflictions and additional damages come
        // from the skill's own settings even when the base is the weapon's.
        return BaseDamage(skillUser, skillLevel, isLeftHand, skillAttackType == SkillAttackType::BasedOnWeapon);
    }
    ElementAmounts GetAttackWeaponDamageInflictions(const ICharacterData& skillUser, int skillLevel) const override {
        return InflictionsAt(skillLevel);
    }
    DamageAmounts GetAttackAdditionalDamageAmounts(const ICharacterData& skillUser, int skillLevel) const override {
        return AdditionalDamagesAt(skillLevel);
    }
    bool IsIncreaseAttackDamageAmountsWithBuffs(const ICharacterData& skillUser, int skillLevel) const override {
        return increaseDamageAmountsWithBuffs;
    }

    void PrepareRelatesData() override;

protected:
    void ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) override;
};

} // namespace Orvane
