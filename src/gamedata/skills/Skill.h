/*
 * Declares one skill type whose behaviour is chosen by settings instead of by subclasses.
 * skillType, skillAttackType and skillBuffType are independent fields, so one skill can attack,
 * buff and summon in the same use. The getters hide settings that do not apply: a buff, debuff or
 * damage that is filled in but switched off reads as empty.
 */
#pragma once

#include "gamedata/damage/DamageInfo.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/skills/SkillAttackSettings.h"

namespace Orvane {

/// The general skill. Its settings make it an attack, a buff, a summoning, a mount, a recipe or a passive bonus.
class Skill : public BaseSkill, public SkillAttackSettings {
public:
    /// Whether it attacks, and with its own damage and delivery or with the weapon's.
    enum class SkillAttackType : uint8_t { None, Normal, BasedOnWeapon };
    /// Whom it buffs. Toggle puts the buff on the user, or takes it off again.
    enum class SkillBuffType : uint8_t {
        None,
        BuffToUser,
        // Both nearby kinds include the user; BuffToNearbyCharacters also reaches neutral
        // characters.
        BuffToNearbyAllies,
        BuffToNearbyCharacters,
        BuffToTarget,
        Toggle
    };

    SkillType skillType = SkillType::Active;
    SkillAttackType skillAttackType = SkillAttackType::None;
    // Used unless skillAttackType is BasedOnWeapon. It also supplies the cast distance and field
    // of view of a skill that does not attack.
    DamageInfo damageInfo;
    SkillBuffType skillBuffType = SkillBuffType::None;
    // The radius of the search for nearby receivers, by level. It does not set the cast distance.
    IncrementalFloat buffDistance;
    // Matters only for BuffToTarget: a use without a target then goes to the user instead of being
    // refused.
    bool buffToUserIfNoTarget = true;
    // Read only when a target is required; if false, an enemy as target is refused.
    bool canBuffEnemy = false;
    Buff buff;
    SkillSummon summon;
    SkillMount mount;
    ItemCraft itemCraft;

    static void Describe(TypeBuilder<Skill>& type);

    SkillType GetSkillType() const override { return skillType; }
    bool IsAttack() const override { return skillAttackType != SkillAttackType::None; }
    // A passive skill counts as a buff even with skillBuffType None, so GetBuff returns its
    // bonuses.
    bool IsBuff() const override { return IsPassive() || skillBuffType != SkillBuffType::None; }
    // isDebuff alone has no effect, since a debuff is left by hits and so needs an attack.
    bool IsDebuff() const override { return IsAttack() && isDebuff; }
    bool RequiredTarget() const override { return skillBuffType == SkillBuffType::BuffToTarget; }
    HarvestType GetHarvestType() const override { return harvestType; }
    IncrementalMinMaxFloat HarvestDamageAmount() const override { return harvestDamageAmount; }
    // Returns a reference to this skill's buff or to the shared Buff::Empty, so callers need no
    // null test.
    const Buff& GetBuff() const override { return IsBuff() ? buff : Buff::Empty; }
    const Buff& Debuff() const override { return IsDebuff() ? debuff : Buff::Empty; }
    const SkillSummon& Summon() const override { return summon; }
    const SkillMount& Mount() const override { return mount; }
    const ItemCraft& GetItemCraft() const override { return itemCraft; }

    bool CanUse(BaseCharacterEntity* character, int level, bool isLeftHand, uint32_t targetObjectId,
                UITextKeys& gameMessage, bool isItem = false) const override;
    float GetCastDistance(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const override;
    float GetCastFov(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const override;
    /// Never null.
    const DamageInfo* TryGetDamageInfo(const ICharacterData& skillUser, bool isLeftHand) const override;
    SceneObject* GetApplyTransform(BaseCharacterEntity& skillUser, bool isLeftHand) const override;

    ElementDamage GetBaseAttackDamageAmount(const ICharacterData& skillUser, int skillLevel,
                                            bool isLeftHand) const override;
    ElementAmounts GetAttackWeaponDamageInflictions(const ICharacterData& skillUser, int skillLevel) const override;
    DamageAmounts GetAttackAdditionalDamageAmounts(const ICharacterData& skillUser, int skillLevel) const override;
    bool IsIncreaseAttackDamageAmountsWithBuffs(const ICharacterData& skillUser, int skillLevel) const override {
        return increaseDamageAmountsWithBuffs;
    }

    void PrepareRelatesData() override;

protected:
    void ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) override;

private:
    void ApplySkillBuff(BaseCharacterEntity& skillUser, const DamageLaunch& use) const;
    // The pointers refer to entities that the skill does not own; the list is used at once by
    // ApplySkillBuff and not kept.
    std::vector<BaseCharacterEntity*> FindBuffReceivers(BaseCharacterEntity& skillUser, const DamageLaunch& use) const;
    void ApplySkillSummon(BaseCharacterEntity& skillUser, int skillLevel) const;
    void ApplySkillMount(BaseCharacterEntity& skillUser) const;
    void Craft(BasePlayerCharacterEntity& player) const;
};

} // namespace Orvane
