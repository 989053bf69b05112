#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/ICustomAimController.h"
#include "gamedata/Restrictions.h"
#include "gamedata/buffs/Buff.h"
#include "gamedata/damage/DamageLaunch.h"
#include "gamedata/model/playables/PlayableAnimations.h"
#include "gamedata/skills/SkillRecords.h"
#include "gamedata/upgrades/ItemCraft.h"

#include <algorithm>

namespace Orvane {

struct DamageInfo;

/// The base of every skill: what it takes to learn and to use, and the questions that each kind answers.
///
/// A new kind says what it is (GetSkillType), how far it reaches (GetCastDistance) and what it does
/// (ApplySkillImplement).
class BaseSkill : public BaseGameData, public ICustomAimController {
public:
    /// The animations that this skill brings with it, for characters that have none for it.
    struct PlayableCharacterModelSettingsData {
        bool applySkillAnimations = false;
        GameData::Model::Playables::SkillAnimations skillAnimations;

        static void Describe(TypeBuilder<PlayableCharacterModelSettingsData>& type);
    };

    /// Below 1 there is no limit.
    int32_t maxLevel = 1;
    float battlePointScore = 0;
    bool cannotReset = false;
    float moveSpeedRateWhileUsingSkill = 0;
    MovementRestriction movementRestrictionWhileUsingSkill;
    ActionRestriction useSkillRestriction;

    IncrementalInt consumeHp;
    IncrementalInt consumeMp;
    IncrementalInt consumeStamina;
    // Shares of the user's maximum.
    IncrementalFloat consumeHpRate;
    IncrementalFloat consumeMpRate;
    IncrementalFloat consumeStaminaRate;
    IncrementalFloat coolDownDuration;

    std::vector<GameEffect*> skillCastEffects;
    IncrementalFloat castDuration;
    bool canBeInterruptedWhileCasting = false;
    std::vector<GameEffect*> damageHitEffects;

    SkillRequirement requirement;
    /// One row for each level. When it is left empty, it is made from `requirement`.
    std::vector<SkillRequirementEntry> requirementEachLevels;

    bool requireShield = false;
    // An empty list allows anything.
    std::vector<WeaponType*> availableWeapons;
    std::vector<ArmorType*> availableArmors;
    std::vector<VehicleType*> availableVehicles;
    /// Alternatives: each use takes the first that the user has enough of.
    std::vector<ItemAmount> requireItems;
    RequireAmmoType requireAmmoType = RequireAmmoType::None;
    /// The rounds of the weapon's own ammunition.
    int32_t requireAmmoAmount = 0;
    /// Alternatives, like the items.
    std::vector<AmmoTypeAmount> requireAmmos;
    PlayableCharacterModelSettingsData playableCharacterModelSettings;

    static void Describe(TypeBuilder<BaseSkill>& type);

    virtual std::string TypeTitle() const;
    virtual SkillType GetSkillType() const = 0;
    bool IsActive() const { return GetSkillType() == SkillType::Active; }
    bool IsPassive() const { return GetSkillType() == SkillType::Passive; }
    bool IsCraftItem() const { return GetSkillType() == SkillType::CraftItem; }
    virtual bool IsAttack() const { return false; }
    virtual bool IsBuff() const { return false; }
    virtual bool IsDebuff() const { return false; }
    virtual bool RequiredTarget() const { return false; }
    virtual HarvestType GetHarvestType() const { return HarvestType::None; }
    virtual IncrementalMinMaxFloat HarvestDamageAmount() const { return {}; }
    /// For a passive skill, its lasting bonus.
    virtual const Buff& GetBuff() const { return Buff::Empty; }
    virtual const Buff& Debuff() const { return Buff::Empty; }
    virtual const SkillSummon& Summon() const { return SkillSummon::Empty; }
    virtual const SkillMount& Mount() const { return SkillMount::Empty; }
    virtual const ItemCraft& GetItemCraft() const { return ItemCraft::Empty; }
    const std::vector<GameEffect*>& SkillCastEffect() const { return skillCastEffects; }
    const std::vector<GameEffect*>& DamageHitEffects() const { return damageHitEffects; }
    const PlayableCharacterModelSettingsData& PlayableCharacterModelSettings() const {
        return playableCharacterModelSettings;
    }

    int32_t GetConsumeHp(int level) const { return consumeHp.GetAmount(level); }
    int32_t GetConsumeMp(int level) const { return consumeMp.GetAmount(level); }
    int32_t GetConsumeStamina(int level) const { return consumeStamina.GetAmount(level); }
    float GetConsumeHpRate(int level) const { return consumeHpRate.GetAmount(level); }
    float GetConsumeMpRate(int level) const { return consumeMpRate.GetAmount(level); }
    float GetConsumeStaminaRate(int level) const { return consumeStaminaRate.GetAmount(level); }
    int32_t GetTotalConsumeHp(int level, const ICharacterData& character) const;
    int32_t GetTotalConsumeMp(int level, const ICharacterData& character) const;
    int32_t GetTotalConsumeStamina(int level, const ICharacterData& character) const;
    float GetCoolDownDuration(int level) const { return std::max(coolDownDuration.GetAmount(level), 0.0f); }
    float GetCastDuration(int level) const { return castDuration.GetAmount(level); }

    // What it takes to go from `level` to the next.
    bool IsDisallowToLevelUp(int level) const { return RequirementAfter(level).disallow; }
    int32_t GetRequireCharacterLevel(int level) const { return RequirementAfter(level).characterLevel; }
    float GetRequireCharacterSkillPoint(int level) const { return RequirementAfter(level).skillPoint; }
    int32_t GetRequireCharacterGold(int level) const { return RequirementAfter(level).gold; }
    AttributeAmounts GetRequireAttributeAmounts(int level) const;
    SkillLevels GetRequireSkillLevels(int level) const;
    CurrencyAmounts GetRequireCurrencyAmounts(int level) const;
    ItemAmounts GetRequireItemAmounts(int level) const;
    void MakeRequirementEachLevels();
    /// `level` is what the character has learned so far, without the levels that its class gives.
    virtual bool CanLevelUp(const IPlayerCharacterData* character, int level, UITextKeys& gameMessage,
                            bool checkSkillPoint = true, bool checkGold = true) const;

    // The lists without nulls and repetitions, and their titles joined by "/".
    OrderedSet<WeaponType*> CacheAvailableWeapons() const;
    OrderedSet<ArmorType*> CacheAvailableArmors() const;
    OrderedSet<VehicleType*> CacheAvailableVehicles() const;
    std::string AvailableWeaponsText() const;
    std::string AvailableArmorsText() const;
    std::string AvailableVehiclesText() const;

    /// Whether the character has it at any level, from any source.
    bool IsAvailable(const ICharacterData& character) const;
    /// With `isItem`, the skill need not be learned and has no cooldown of its own.
    virtual bool CanUse(BaseCharacterEntity* character, int level, bool isLeftHand, uint32_t targetObjectId,
                        UITextKeys& gameMessage, bool isItem = false) const;

    virtual float GetCastDistance(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const = 0;
    virtual float GetCastFov(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const { return 360; }
    /// Null for a skill that launches nothing.
    virtual const DamageInfo* TryGetDamageInfo(const ICharacterData& skillUser, bool isLeftHand) const {
        return nullptr;
    }
    virtual SceneObject* GetApplyTransform(BaseCharacterEntity& skillUser, bool isLeftHand) const;

    /// The damage of one use: the sum of the four below. Empty unless it is an attack.
    DamageAmounts GetAttackDamages(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const;
    virtual ElementDamage GetBaseAttackDamageAmount(const ICharacterData& skillUser, int skillLevel,
                                                    bool isLeftHand) const {
        return {};
    }
    virtual ElementAmounts GetAttackWeaponDamageInflictions(const ICharacterData& skillUser, int skillLevel) const {
        return {};
    }
    virtual DamageAmounts GetAttackAdditionalDamageAmounts(const ICharacterData& skillUser, int skillLevel) const {
        return {};
    }
    virtual bool IsIncreaseAttackDamageAmountsWithBuffs(const ICharacterData& skillUser, int skillLevel) const {
        return false;
    }

    /// Runs one trigger, on every peer. The server first takes a player's items and ammunition, whose damage it adds to
    /// `use`; when either is short it takes neither, and returns false without applying the skill. While the player's
    /// holdings are being stored, a skill that takes items is not applied either, and the player is told so.
    bool ApplySkill(BaseCharacterEntity& skillUser, DamageLaunch& use);
    /// Asked of each of a character's skills at each trigger of a plain attack. True replaces the weapon's damage.
    virtual bool OnAttack(BaseCharacterEntity& skillUser, int skillLevel, const DamageLaunch& attack) { return false; }

    void PrepareRelatesData() override;

    /// Whether a use takes items from the user's bag, which waits while the user's holdings are being stored.
    bool TakesItems() const {
        return std::ranges::any_of(requireItems,
                                   [](const ItemAmount& entry) { return entry.item && entry.amount > 0; });
    }

protected:
    /// What the skill does. It runs on the server and on the clients, and decides what belongs where.
    virtual void ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) = 0;

private:
    const SkillRequirementEntry& RequirementAfter(int level) const;
    int32_t LevelIn(const SkillLevels& levels) const { return ValueOr(levels, const_cast<BaseSkill*>(this)); }

    bool CanPlayerUse(BasePlayerCharacterEntity& player, bool isLeftHand, UITextKeys& gameMessage, bool isItem) const;
    UITextKeys CheckEquipment(const BasePlayerCharacterEntity& player) const;
    bool AllowsWeapons(const ICharacterData& character) const;
    /// The alternative that would be taken, which is an empty one when nothing is required; none if all are short.
    std::optional<ItemAmount> ChooseItems(const ICharacterData& character) const;
    /// Of the ammo that the character may spend: not what a write that waits for the store takes.
    std::optional<AmmoTypeAmount> ChooseAmmos(const BaseCharacterEntity& character) const;
    bool HasEnoughItems(const ICharacterData& character) const { return ChooseItems(character).has_value(); }
    bool HasEnoughAmmos(BaseCharacterEntity& character, bool isLeftHand) const;
    bool DecreaseItems(BaseCharacterEntity& character) const;
    bool DecreaseAmmos(BaseCharacterEntity& character, bool isLeftHand, DamageAmounts& increaseDamageAmounts) const;
};

} // namespace Orvane
