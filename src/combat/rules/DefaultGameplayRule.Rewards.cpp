/*
 * Pays out experience and gold, and raises levels when enough experience has gathered. Both
 * rewards pass through one scaling step for players, which applies the multiplier, the rates and a
 * guild bonus to kills and shares. Experience is then spent level by level, with points granted at
 * each step and vitals restored once at the end. The out parameters report what was actually
 * granted, after scaling.
 */
#include "combat/rules/DefaultGameplayRule.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/social/GuildData.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

namespace {

using GuildBonus = float (GuildData::*)() const;

/// What a kill, or a share of one, pays is scaled by the rates and the guild's bonus. Any other reward is exact.
int32_t ScaleReward(const BasePlayerCharacterEntity& player, int32_t amount, RewardGivenType givenType,
                    float multiplier, float rate, GuildBonus forKill, GuildBonus forShare) {
    if (givenType != RewardGivenType::KillMonster && givenType != RewardGivenType::PartyShare)
        return amount;
    // An amount of 100 with multiplier 0.5 and rate 1.5 becomes 75. A guild bonus of 10 percent
    // adds 7.5, rounded up to 8, for 83 in total.
    amount = Math::CeilToInt(amount * multiplier * rate);
    const IServerGuildHandlers* guilds = GameInstance::ServerGuildHandlers;
    const auto guild = guilds ? guilds->TryGetGuild(player.GuildId()) : nullptr;
    // With no guild handlers, or no guild found for the player, the scaled amount stands without a
    // bonus.
    if (!guild)
        return amount;
    // The caller supplies two getters of GuildData, and the reward type picks which one is called
    // on this guild.
    const float percentage = std::invoke(givenType == RewardGivenType::KillMonster ? forKill : forShare, *guild);
    return GenericUtils::Increase(amount, Math::CeilToInt(percentage * amount * 0.01f));
}

} // namespace

// Returns whether the level rose. Summoned and ordinary monsters gain nothing, apart from those
// summoned as PetItem.
bool DefaultGameplayRule::RewardExp(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                                    RewardGivenType rewardGivenType, int32_t& rewardedExp) {
    rewardedExp = 0;
    if (const auto* monster = Cast<BaseMonsterCharacterEntity>(&character);
        monster && monster->GetSummonType() != SummonType::PetItem)
        return false;

    // This unscaled value stands for characters that are not players.
    rewardedExp = reward.exp;
    if (const auto* player = Cast<BasePlayerCharacterEntity>(&character)) {
        // The general rate and the character's own stat add up: 1 and 0.5 give 1.5.
        const float rate = ExpRate() + GetCaches(character).Stats().expRate;
        rewardedExp = ScaleReward(*player, reward.exp, rewardGivenType, multiplier, rate,
                                  &GuildData::IncreaseExpGainPercentage, &GuildData::IncreaseShareExpGainPercentage);
    }

    const int32_t levelBefore = character.Level();
    int32_t exp = GenericUtils::Increase(character.Exp(), rewardedExp);
    int32_t needed = GetNextLevelExp(character);
    // One reward can pay for several levels. With 330 experience and needs of 100, 150 and 200,
    // two levels are gained and 80 remains. The need is read again after each level because it
    // depends on the new one.
    for (; needed >= 1 && exp >= needed; needed = GetNextLevelExp(character)) {
        exp -= needed;
        GainLevel(character);
    }
    // A need below 1 means there is no next level to save for, so leftover experience is dropped.
    character.SetExp(needed >= 1 ? exp : 0);

    const bool isLevelUp = character.Level() != levelBefore;
    // The refill would otherwise bring hit points back to a dead character.
    if (isLevelUp && !character.IsDead())
        RecoverOnLevelUp(character);
    return isLevelUp;
}

// Runs once per level, so a reward worth two levels grants points twice. Other characters only get
// the new level.
void DefaultGameplayRule::GainLevel(BaseCharacterEntity& character) const {
    character.SetLevel(character.Level() + 1);
    auto* player = Cast<BasePlayerCharacterEntity>(&character);
    if (!player)
        return;
    // A limit of 0 means that points are granted at every level.
    const auto grantsPoints = [&](int32_t untilLevel) { return untilLevel == 0 || player->Level() + 1 < untilLevel; };
    if (grantsPoints(increaseStatPointsUntilReachedLevel))
        player->SetStatPoint(player->StatPoint() + increaseStatPointEachLevel);
    if (grantsPoints(increaseSkillPointsUntilReachedLevel))
        player->SetSkillPoint(player->SkillPoint() + increaseSkillPointEachLevel);
}

void DefaultGameplayRule::RecoverOnLevelUp(BaseCharacterEntity& character) const {
    // Looked up only after RewardExp has finished raising the level. Each enabled vital is set to
    // its full maximum.
    const CharacterDataCache& caches = GetCaches(character);
    if (recoverHpWhenLevelUp)
        character.SetCurrentHp(caches.MaxHp());
    if (recoverMpWhenLevelUp)
        character.SetCurrentMp(caches.MaxMp());
    if (recoverFoodWhenLevelUp)
        character.SetCurrentFood(caches.MaxFood());
    if (recoverWaterWhenLevelUp)
        character.SetCurrentWater(caches.MaxWater());
    if (recoverStaminaWhenLevelUp)
        character.SetCurrentStamina(caches.MaxStamina());
}

void DefaultGameplayRule::RewardCurrencies(BaseCharacterEntity& character, const Reward& reward, float multiplier,
                                           RewardGivenType rewardGivenType, int32_t& rewardedGold) {
    rewardedGold = 0;
    auto* player = Cast<BasePlayerCharacterEntity>(&character);
    // Only players receive currencies; for others the reported gold stays 0.
    if (!player)
        return;
    const float rate = GoldRate() + GetCaches(character).Stats().goldRate;
    rewardedGold = ScaleReward(*player, reward.gold, rewardGivenType, multiplier, rate,
                               &GuildData::IncreaseGoldGainPercentage, &GuildData::IncreaseShareGoldGainPercentage);
    player->SetGold(GenericUtils::Increase(player->Gold(), rewardedGold));
    // Other currencies receive the multiplier but not the gold rate or guild bonus.
    IncreaseCurrencies(*player, reward.currencies, multiplier);
}

} // namespace Orvane
