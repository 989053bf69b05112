#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

struct EntityInfo;

/// A ready-made set of restrictions, which takes the place of a buff's single ones.
enum class AilmentPresets : uint8_t { None, Stun, Mute, Freeze };

/// A status effect that something spreads.
struct StatusEffectApplying {
    StatusEffect* statusEffect = nullptr;
    /// By the level of whatever spreads it.
    IncrementalInt buffLevel;

    static void Describe(TypeBuilder<StatusEffectApplying>& type);
    StatusEffect* Definition() const { return statusEffect; }
};

/// Everything that a buff or a debuff does to its bearer. The amounts are taken at the level at which it was applied.
struct Buff {
    std::string tag;
    /// While this buff lasts, those with these tags are kept out.
    std::vector<std::string> restrictTags;
    bool enableApplyChance = false;
    /// By the level of the receiver.
    IncrementalFloat applyChance;

    CharacterStatsIncremental increaseStats;
    CharacterStatsIncremental increaseStatsRate;
    std::vector<AttributeIncremental> increaseAttributes;
    std::vector<AttributeIncremental> increaseAttributesRate;
    std::vector<ResistanceIncremental> increaseResistances;
    std::vector<ArmorIncremental> increaseArmors;
    std::vector<DamageIncremental> increaseDamages;

    /// With 0 or less, the recoveries are applied once, at once.
    IncrementalFloat duration;
    // Totals over the whole duration. A negative recovery drains.
    IncrementalInt recoveryHp;
    IncrementalInt recoveryMp;
    IncrementalInt recoveryStamina;
    IncrementalInt recoveryFood;
    IncrementalInt recoveryWater;
    std::vector<DamageIncremental> damageOverTimes;

    AilmentPresets ailment = AilmentPresets::None;
    bool disallowMove = false;
    bool disallowSprint = false;
    bool disallowWalk = false;
    bool disallowJump = false;
    bool disallowCrouch = false;
    bool disallowCrawl = false;
    bool disallowAttack = false;
    bool disallowUseSkill = false;
    bool disallowUseItem = false;
    bool freezeAnimation = false;

    IncrementalFloat removeBuffWhenAttackChance;
    IncrementalFloat removeBuffWhenAttackedChance;
    IncrementalFloat removeBuffWhenUseSkillChance;
    IncrementalFloat removeBuffWhenUseItemChance;
    IncrementalFloat removeBuffWhenPickupItemChance;

    bool isHide = false;
    bool muteFootstepSound = false;

    std::vector<StatusEffectApplying> selfStatusEffectsWhenAttacking;
    std::vector<StatusEffectApplying> enemyStatusEffectsWhenAttacking;
    std::vector<StatusEffectApplying> selfStatusEffectsWhenAttacked;
    std::vector<StatusEffectApplying> enemyStatusEffectsWhenAttacked;

    bool doNotRemoveOnDead = false;
    /// Applying it again lengthens the entry that is there, instead of adding another.
    bool isExtendDuration = false;
    IncrementalInt maxStack;
    std::vector<GameEffect*> effects;

    static const Buff Empty;

    static void Describe(TypeBuilder<Buff>& type);
    void PrepareRelatesData() const;
};

inline const Buff Buff::Empty;

/// A buff's values at a level. Those that are totals are added into `result`, which is returned.
inline namespace BuffExtensions {

float GetDuration(const Buff& buff, int level);
int32_t GetRecoveryHp(const Buff& buff, int level);
int32_t GetRecoveryMp(const Buff& buff, int level);
int32_t GetRecoveryStamina(const Buff& buff, int level);
int32_t GetRecoveryFood(const Buff& buff, int level);
int32_t GetRecoveryWater(const Buff& buff, int level);
CharacterStats GetIncreaseStats(const Buff& buff, int level);
CharacterStats GetIncreaseStatsRate(const Buff& buff, int level);
AttributeAmounts& GetIncreaseAttributes(const Buff& buff, int level, AttributeAmounts& result);
AttributeAmounts& GetIncreaseAttributesRate(const Buff& buff, int level, AttributeAmounts& result);
ElementAmounts& GetIncreaseResistances(const Buff& buff, int level, ElementAmounts& result);
ElementAmounts& GetIncreaseArmors(const Buff& buff, int level, ElementAmounts& result);
DamageAmounts& GetIncreaseDamages(const Buff& buff, int level, DamageAmounts& result);
DamageAmounts& GetDamageOverTimes(const Buff& buff, int level, DamageAmounts& result);
float GetRemoveBuffWhenAttackChance(const Buff& buff, int level);
float GetRemoveBuffWhenAttackedChance(const Buff& buff, int level);
float GetRemoveBuffWhenUseSkillChance(const Buff& buff, int level);
float GetRemoveBuffWhenUseItemChance(const Buff& buff, int level);
float GetRemoveBuffWhenPickupItemChance(const Buff& buff, int level);
int32_t GetMaxStack(const Buff& buff, int level);

void ApplySelfStatusEffectsWhenAttacking(const Buff& buff, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target);
void ApplyEnemyStatusEffectsWhenAttacking(const Buff& buff, int level, const EntityInfo& applier,
                                          BaseCharacterEntity* target);
void ApplySelfStatusEffectsWhenAttacked(const Buff& buff, int level, const EntityInfo& applier,
                                        BaseCharacterEntity* target);
void ApplyEnemyStatusEffectsWhenAttacked(const Buff& buff, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target);

} // namespace BuffExtensions

} // namespace Orvane
