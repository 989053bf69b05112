/*
 * Keeps the numbers that tune combat, movement, survival and levelling, and answers the game's
 * questions about them through overrides of BaseGameplayRule. Callers hold the rule by that base
 * type: CharacterRecoveryComponent, for one, asks it for regeneration and decay rates in each
 * period, and leaves the rounding into whole points to CharacterRecoveryData. The settings are the
 * only data members declared here, so the class adds no state about a character or a fight, and
 * what a formula needs to know of them arrives as arguments.
 */
#pragma once

#include "combat/rules/BaseGameplayRule.h"

namespace Orvane {

/// The standard formulas, tuned by its settings.
class DefaultGameplayRule : public BaseGameplayRule {
public:
    // Both are floats, so a setting such as 0.5 keeps its fraction, while the two level limits
    // below are whole numbers.
    float increaseStatPointEachLevel = 5;
    float increaseSkillPointEachLevel = 1;
    // With 0, these two set no limit.
    int32_t increaseStatPointsUntilReachedLevel = 0;
    int32_t increaseSkillPointsUntilReachedLevel = 0;
    // Named as a percentage, so read 2 against 100, unlike the rates further down, where 0.05
    // stands for five in a hundred.
    float expLostPercentageWhenDeath = 2;

    float staminaRecoveryPerSeconds = 5;
    float staminaDecreasePerSeconds = 5;

    // The move speed getters below return these six values as they stand, with no clamping, so a
    // zero or a negative setting reaches the caller unchanged. As a factor, 1 would leave the
    // speed alone, and 1.5 turns a speed of 4 into 6.
    float moveSpeedRateWhileOverweight = 0.05f;
    float moveSpeedRateWhileSprinting = 1.5f;
    float moveSpeedRateWhileWalking = 0.5f;
    float moveSpeedRateWhileCrouching = 0.35f;
    float moveSpeedRateWhileCrawling = 0.15f;
    float moveSpeedRateWhileSwimming = 0.5f;

    int32_t hungryWhenFoodLowerThan = 40;
    int32_t thirstyWhenWaterLowerThan = 40;
    // Points in a second, not shares: at 4 a second, 100 points of food would last 25 seconds.
    float foodDecreasePerSeconds = 4;
    float waterDecreasePerSeconds = 2;
    // Shares of the maximum.
    float hpRecoveryRatePerSeconds = 0.05f;
    // A share makes the time to refill independent of the maximum: 0.05 is 10 points a second out
    // of 200 and 50 out of 1000, which is 20 seconds from empty to full in both cases.
    float mpRecoveryRatePerSeconds = 0.05f;
    float hpDecreaseRatePerSecondsWhenHungry = 0.05f;
    float mpDecreaseRatePerSecondsWhenHungry = 0.05f;
    float hpDecreaseRatePerSecondsWhenThirsty = 0.05f;
    float mpDecreaseRatePerSecondsWhenThirsty = 0.05f;

    // The wear of a hit, by its outcome: on the attacker's weapons, and on the receiver's shields and armour.
    float normalDecreaseWeaponDurability = 0.5f;
    float normalDecreaseShieldDurability = 0.5f;
    float normalDecreaseArmorDurability = 0.1f;
    float blockedDecreaseWeaponDurability = 0.5f;
    float blockedDecreaseShieldDurability = 0.75f;
    float blockedDecreaseArmorDurability = 0.15f;
    float criticalDecreaseWeaponDurability = 0.75f;
    float criticalDecreaseShieldDurability = 0.5f;
    float criticalDecreaseArmorDurability = 0.15f;
    float missDecreaseWeaponDurability = 0;
    float missDecreaseShieldDurability = 0;
    float missDecreaseArmorDurability = 0;

    bool alwaysHitWhenCriticalOccurs = true;
    // A fall of the first height takes no hit points, and one of the second takes them all.
    float fallDamageMinDistance = 5;
    // Keep this above the minimum. With equal heights, one and the same fall would have to take
    // nothing and everything.
    float fallDamageMaxDistance = 20;

    // Five separate switches, one for each vital. All are off by default, so refilling on a new
    // level has to be asked for vital by vital.
    bool recoverHpWhenLevelUp = false;
    bool recoverMpWhenLevelUp = false;
    bool recoverFoodWhenLevelUp = false;
    bool recoverWaterWhenLevelUp = false;
    bool recoverStaminaWhenLevelUp = false;

    // One score for each stat that counts towards GetBattlePointFromCharacterStats. Changing one
    // shifts how characters with different strengths compare.
    float hpBattlePointScore = 5;
    float hpRecoveryBattlePointScore = 2;
    float hpLeechRateBattlePointScore = 3;
    float mpBattlePointScore = 5;
    float mpRecoveryBattlePointScore = 2;
    float mpLeechRateBattlePointScore = 3;
    float staminaBattlePointScore = 2;
    float staminaRecoveryBattlePointScore = 2;
    float staminaLeechRateBattlePointScore = 3;
    float foodBattlePointScore = 2;
    float waterBattlePointScore = 2;
    float accuracyBattlePointScore = 10;
    float evasionBattlePointScore = 10;
    float criRateBattlePointScore = 5;
    float criDmgRateBattlePointScore = 5;
    float blockRateBattlePointScore = 5;
    float blockDmgRateBattlePointScore = 5;
    float moveSpeedBattlePointScore = 10;
    float atkSpeedBattlePointScore = 10;

    // Static, so the type can be described before any rule object exists.
    static void Describe(TypeBuilder<DefaultGameplayRule>& type);

    // The attacker comes as a pointer here, while the three chance methods below take references,
    // so it has to be tested for null before it is dereferenced for them.
    AttackRoll RandomAttackHitOccurs(const DamageHit& hit, BaseCharacterEntity* attacker,
                                     BaseCharacterEntity& damageReceiver) override;
    float GetHitChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) override;
    float GetCriticalChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) override;
    float GetBlockChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) override;
    float RandomAttackDamage(const DamageHit& hit, BaseCharacterEntity* attacker, BaseCharacterEntity& damageReceiver,
                             DamageElement* damageElement, MinMaxFloat damageAmount) override;
    float GetDamageReducedByResistance(const ElementAmounts& resistances, const ElementAmounts& armors,
                                       float damageAmount, DamageElement* damageElement) override;
    float GetCriticalDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver, float damage) override;
    float GetBlockDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver, float damage) override;
    // Takes the total as a float and returns an integer, the form in which hit points are counted.
    // The receiver is any DamageableEntity, so code here can't assume a character.
    int32_t GetTotalDamage(const DamageHit& hit, DamageableEntity& damageReceiver, float totalDamage) override;
    void OnCharacterReceivedDamage(const DamageHit& hit, DamageOutcome outcome, BaseCharacterEntity* attacker,
                                   BaseCharacterEntity& damageReceiver) override;
    void OnHarvestableReceivedDamage(const DamageHit& hit, DamageOutcome outcome, BaseCharacterEntity* attacker,
                                     HarvestableEntity& damageReceiver) override;
    void ApplyFallDamage(BaseCharacterEntity& character, Vector3 lastGroundedPosition) override;

    // In seconds of unscaled time. CharacterRecoveryComponent passes on the time that has really
    // gone by, so another period changes the size of the steps and not the amount per second.
    float GetRecoveryUpdateDuration() override { return 1; }
    // CharacterRecoveryComponent::Recover calls this and the seven getters that follow once in
    // each period, and multiplies the results by the seconds gathered. They should be zero or
    // more, since a decrease is given as a positive number, and a negative rate would be held as a
    // debt against later points.
    float GetRecoveryHpPerSeconds(BaseCharacterEntity& character) override;
    float GetRecoveryMpPerSeconds(BaseCharacterEntity& character) override;
    float GetRecoveryStaminaPerSeconds(BaseCharacterEntity& character) override;
    float GetDecreasingHpPerSeconds(BaseCharacterEntity& character) override;
    float GetDecreasingMpPerSeconds(BaseCharacterEntity& character) override;
    float GetDecreasingStaminaPerSeconds(BaseCharacterEntity& character) override;
    float GetDecreasingFoodPerSeconds(BaseCharacterEntity& character) override;
    float GetDecreasingWaterPerSeconds(BaseCharacterEntity& character) override;
    bool IsHungry(BaseCharacterEntity& character) override;
    bool IsThirsty(BaseCharacterEntity& character) override;
    float GetExpLostPercentageWhenDeath(BaseCharacterEntity& character) override;
    void OnCharacterRespawn(ICharacterData& character) override;

    // These six getters ignore the entity, so under this rule all entities share the same rates. A
    // derived rule can override one to tell them apart.
    float GetOverweightMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileOverweight; }
    float GetSprintMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileSprinting; }
    float GetWalkMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileWalking; }
    float GetCrouchMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileCrouching; }
    float GetCrawlMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileCrawling; }
    float GetSwimMoveSpeedRate(const BaseGameEntity& gameEntity) override { return moveSpeedRateWhileSwimming; }

    float GetTotalWeight(const ICharacterData& character, const CharacterStats& stats) override;
    float GetLimitWeight(const ICharacterData& character, const CharacterStats& stats) override;
    int32_t GetTotalSlot(const ICharacterData& character, const CharacterStats& stats) override;
    int32_t GetLimitSlot(const ICharacterData& character, const CharacterStats& stats) override;
    float GetBattlePointFromCharacterStats(const CharacterStats& stats) override;
    float GetEquipmentStatsRate(const CharacterItem& characterItem) override;

    // The amount comes back through the reference, apart from the returned bool, so a caller has
    // to supply a variable for it.
    bool RewardExp(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                   RewardGivenType rewardGivenType, int32_t& rewardedExp) override;
    void RewardCurrencies(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                          RewardGivenType rewardGivenType, int32_t& rewardedGold) override;

    // The target is given by its id and not by reference, so the call itself doesn't promise that
    // such an entity exists.
    bool CanInteractEntity(BaseCharacterEntity& character, uint32_t objectId) override;
    Vector3 GetSummonPosition(BaseCharacterEntity& character) override;
    Quaternion GetSummonRotation(BaseCharacterEntity& character) override;

private:
    /// The durability that one hit costs.
    struct Wear {
        // The order, weapon, shield, armour, is the order of the settings above. Brace
        // initialisation goes by position, so reordering these members would swap values of the
        // same type without an error.
        float weapon;
        float shield;
        float armor;
    };

    // The settings for a blocked hit, for example, are 0.5, 0.75 and 0.15: the shield suffers more
    // than in a normal hit, and the weapon just as much.
    Wear WearOf(CombatAmountType outcome) const;
    /// The share of a vital that hunger and thirst take each second.
    float StarvationRate(BaseCharacterEntity& character, float whenHungry, float whenThirsty);
    // Const along with RecoverOnLevelUp: they may change the character, but not the settings.
    void GainLevel(BaseCharacterEntity& character) const;
    void RecoverOnLevelUp(BaseCharacterEntity& character) const;
};

/// The standard rule under another name.
class SimpleGameplayRule : public DefaultGameplayRule {};

} // namespace Orvane
