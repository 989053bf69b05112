#pragma once

#include "gamedata/Reward.h"
#include "gamedata/characters/CharacterStats.h"
#include "gamedata/damage/DamageHit.h"

namespace Orvane {

class SocialSystemSetting;
struct ItemCraft;
struct ItemRefineLevel;
struct ItemRepairPrice;
struct NpcSellItem;

/// How one attack fares against its target.
struct AttackRoll {
    bool isHit = true;
    bool isCritical = false;
    bool isBlocked = false;
};

/// Every formula of play, in one replaceable asset: the `gameplayRule` of the game instance.
///
/// An `attacker` that is a pointer is null when the instigator is not a character.
class BaseGameplayRule : public Asset {
public:
    // These multiply what kills pay, together with the player's own stats.
    float GoldRate() const { return _goldRate; }
    void SetGoldRate(float rate) { _goldRate = rate; }
    float ExpRate() const { return _expRate; }
    void SetExpRate(float rate) { _expRate = rate; }

    // The steps of a hit, in the order in which they run.
    virtual AttackRoll RandomAttackHitOccurs(const DamageHit& hit, BaseCharacterEntity* attacker,
                                             BaseCharacterEntity& damageReceiver) = 0;
    virtual float GetHitChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) = 0;
    virtual float GetCriticalChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) = 0;
    virtual float GetBlockChance(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver) = 0;
    /// The raw amount of one element of the hit.
    virtual float RandomAttackDamage(const DamageHit& hit, BaseCharacterEntity* attacker,
                                     BaseCharacterEntity& damageReceiver, DamageElement* damageElement,
                                     MinMaxFloat damageAmount) = 0;
    virtual float GetDamageReducedByResistance(const ElementAmounts& resistances, const ElementAmounts& armors,
                                               float damageAmount, DamageElement* damageElement) = 0;
    virtual float GetCriticalDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver,
                                    float damage) = 0;
    virtual float GetBlockDamage(BaseCharacterEntity& attacker, BaseCharacterEntity& damageReceiver, float damage) = 0;
    /// The hit points to remove. Callers count a negative result as 0.
    virtual int32_t GetTotalDamage(const DamageHit& hit, DamageableEntity& damageReceiver, float totalDamage) = 0;
    /// What follows a hit: wear, leeching and status effects.
    virtual void OnCharacterReceivedDamage(const DamageHit& hit, DamageOutcome outcome, BaseCharacterEntity* attacker,
                                           BaseCharacterEntity& damageReceiver) = 0;
    virtual void OnHarvestableReceivedDamage(const DamageHit& hit, DamageOutcome outcome, BaseCharacterEntity* attacker,
                                             HarvestableEntity& damageReceiver) = 0;
    virtual void ApplyFallDamage(BaseCharacterEntity& character, Vector3 lastGroundedPosition) = 0;

    /// The seconds between two applications of the rates below.
    virtual float GetRecoveryUpdateDuration() = 0;
    virtual float GetRecoveryHpPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetRecoveryMpPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetRecoveryStaminaPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetDecreasingHpPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetDecreasingMpPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetDecreasingStaminaPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetDecreasingFoodPerSeconds(BaseCharacterEntity& character) = 0;
    virtual float GetDecreasingWaterPerSeconds(BaseCharacterEntity& character) = 0;
    virtual bool IsHungry(BaseCharacterEntity& character) = 0;
    virtual bool IsThirsty(BaseCharacterEntity& character) = 0;
    virtual float GetExpLostPercentageWhenDeath(BaseCharacterEntity& character) = 0;
    /// Refills the vitals.
    virtual void OnCharacterRespawn(ICharacterData& character) = 0;

    virtual float GetOverweightMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;
    virtual float GetSprintMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;
    virtual float GetWalkMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;
    virtual float GetCrouchMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;
    virtual float GetCrawlMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;
    virtual float GetSwimMoveSpeedRate(const BaseGameEntity& gameEntity) = 0;

    // These run while the character's caches are being built, so they must not ask for them.
    virtual float GetTotalWeight(const ICharacterData& character, const CharacterStats& stats) = 0;
    virtual float GetLimitWeight(const ICharacterData& character, const CharacterStats& stats) = 0;
    virtual int32_t GetTotalSlot(const ICharacterData& character, const CharacterStats& stats) = 0;
    virtual int32_t GetLimitSlot(const ICharacterData& character, const CharacterStats& stats) = 0;
    virtual float GetBattlePointFromCharacterStats(const CharacterStats& stats) = 0;
    /// The share of an item's worth that its wear leaves.
    virtual float GetEquipmentStatsRate(const CharacterItem& characterItem) = 0;
    virtual uint8_t GetItemMaxSocket(const IPlayerCharacterData& character, const CharacterItem& characterItem);

    /// True when the character gained a level.
    virtual bool RewardExp(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                           RewardGivenType rewardGivenType, int32_t& rewardedExp) = 0;
    virtual void RewardCurrencies(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                                  RewardGivenType rewardGivenType, int32_t& rewardedGold) = 0;
    virtual Reward MakeMonsterReward(const MonsterCharacter& monster, int level);
    virtual Reward MakeQuestReward(const Quest& quest);

    virtual bool CanInteractEntity(BaseCharacterEntity& character, uint32_t objectId) = 0;
    virtual Vector3 GetSummonPosition(BaseCharacterEntity& character) = 0;
    virtual Quaternion GetSummonRotation(BaseCharacterEntity& character) = 0;

    // The money of each price. Taking it does not check again, so ask first.
    /// False for an amount below 1, and for a total beyond 32 bits.
    virtual bool CurrenciesEnoughToBuyItem(const IPlayerCharacterData& character, const NpcSellItem& sellItem,
                                           int32_t amount);
    virtual void DecreaseCurrenciesWhenBuyItem(IPlayerCharacterData& character, const NpcSellItem& sellItem,
                                               int32_t amount);
    virtual void IncreaseCurrenciesWhenSellItem(IPlayerCharacterData& character, const BaseItem& item, int32_t amount);
    virtual bool CurrenciesEnoughToRefineItem(const IPlayerCharacterData& character, const ItemRefineLevel& refineLevel,
                                              float decreaseRate);
    virtual void DecreaseCurrenciesWhenRefineItem(IPlayerCharacterData& character, const ItemRefineLevel& refineLevel,
                                                  float decreaseRate);
    virtual int32_t GetRefineItemRequireGold(const IPlayerCharacterData& character, const ItemRefineLevel& refineLevel,
                                             float decreaseRate);
    virtual bool CurrenciesEnoughToRepairItem(const IPlayerCharacterData& character,
                                              const ItemRepairPrice& repairPrice);
    virtual void DecreaseCurrenciesWhenRepairItem(IPlayerCharacterData& character, const ItemRepairPrice& repairPrice);
    virtual bool CurrenciesEnoughToCraftItem(const IPlayerCharacterData& character, const ItemCraft& itemCraft);
    virtual void DecreaseCurrenciesWhenCraftItem(IPlayerCharacterData& character, const ItemCraft& itemCraft);
    virtual bool CurrenciesEnoughToRemoveEnhancer(const IPlayerCharacterData& character);
    virtual void DecreaseCurrenciesWhenRemoveEnhancer(IPlayerCharacterData& character);
    virtual bool CurrenciesEnoughToCreateGuild(const IPlayerCharacterData& character,
                                               const SocialSystemSetting& setting);
    virtual void DecreaseCurrenciesWhenCreateGuild(IPlayerCharacterData& character, const SocialSystemSetting& setting);

private:
    float _goldRate = 1;
    float _expRate = 1;
};

} // namespace Orvane
