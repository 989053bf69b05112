/*
 * Answers how a character's vitals change per second, how much it carries and how strong its stats
 * are. Hunger and thirst link most of the rates: they stop natural recovery and start a drain,
 * with monsters exempt from the drain. The rates are only computed here and left to the caller to
 * apply; respawning is the one operation that writes to the character. Weight and slot methods
 * come in pairs of current total and limit.
 */
#include "combat/rules/DefaultGameplayRule.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

namespace {

// Used to exempt monsters from starvation, food and water use, and experience loss on death.
bool IsMonster(BaseCharacterEntity& character) {
    return Cast<BaseMonsterCharacterEntity>(&character) != nullptr;
}

} // namespace

// A share of the maximum plus a flat stat: rate 0.01 of 500 plus 2 gives 7 per second. Hunger
// cancels both parts, not just the share.
float DefaultGameplayRule::GetRecoveryHpPerSeconds(BaseCharacterEntity& character) {
    const CharacterDataCache& caches = GetCaches(character);
    return IsHungry(character) ? 0 : hpRecoveryRatePerSeconds * caches.MaxHp() + caches.Stats().hpRecovery;
}

// Works like hit points, but here thirst is what stops recovery. Hunger has no effect on it.
float DefaultGameplayRule::GetRecoveryMpPerSeconds(BaseCharacterEntity& character) {
    const CharacterDataCache& caches = GetCaches(character);
    return IsThirsty(character) ? 0 : mpRecoveryRatePerSeconds * caches.MaxMp() + caches.Stats().mpRecovery;
}

float DefaultGameplayRule::GetRecoveryStaminaPerSeconds(BaseCharacterEntity& character) {
    // Stamina recovers by a flat amount, not by a share of the maximum, and neither hunger nor
    // thirst stops it.
    return staminaRecoveryPerSeconds + GetCaches(character).Stats().staminaRecovery;
}

// Hunger and thirst add up. With 0.01 for hunger and 0.02 for thirst, a character suffering both
// gets 0.03, which costs 6 per second at a maximum of 200.
float DefaultGameplayRule::StarvationRate(BaseCharacterEntity& character, float whenHungry, float whenThirsty) {
    if (IsMonster(character))
        return 0;
    return (IsHungry(character) ? whenHungry : 0) + (IsThirsty(character) ? whenThirsty : 0);
}

float DefaultGameplayRule::GetDecreasingHpPerSeconds(BaseCharacterEntity& character) {
    // The rate is a share of the maximum, so larger characters lose more points but empty in the
    // same time.
    return StarvationRate(character, hpDecreaseRatePerSecondsWhenHungry, hpDecreaseRatePerSecondsWhenThirsty) *
           character.MaxHp();
}

float DefaultGameplayRule::GetDecreasingMpPerSeconds(BaseCharacterEntity& character) {
    return StarvationRate(character, mpDecreaseRatePerSecondsWhenHungry, mpDecreaseRatePerSecondsWhenThirsty) *
           character.MaxMp();
}

float DefaultGameplayRule::GetDecreasingStaminaPerSeconds(BaseCharacterEntity& character) {
    const MovementState state = character.GetMovementState();
    // Holding the sprint state is not enough: the character must also be on the ground and moving
    // in a direction, so standing still or jumping costs nothing.
    const bool isSprinting = character.GetExtraMovementState() == ExtraMovementState::IsSprinting &&
                             HasFlag(state, MovementState::IsGrounded) && HasDirectionMovement(state);
    return isSprinting ? staminaDecreasePerSeconds : 0;
}

float DefaultGameplayRule::GetDecreasingFoodPerSeconds(BaseCharacterEntity& character) {
    return IsMonster(character) ? 0 : foodDecreasePerSeconds;
}

float DefaultGameplayRule::GetDecreasingWaterPerSeconds(BaseCharacterEntity& character) {
    return IsMonster(character) ? 0 : waterDecreasePerSeconds;
}

bool DefaultGameplayRule::IsHungry(BaseCharacterEntity& character) {
    // With no food decrease the whole hunger system is off, even at 0 food. The threshold is
    // exclusive: food equal to it is not yet hungry.
    return foodDecreasePerSeconds > 0 && character.CurrentFood() < hungryWhenFoodLowerThan;
}

bool DefaultGameplayRule::IsThirsty(BaseCharacterEntity& character) {
    // Follows the same rule as hunger, with its own switch and threshold.
    return waterDecreasePerSeconds > 0 && character.CurrentWater() < thirstyWhenWaterLowerThan;
}

float DefaultGameplayRule::GetExpLostPercentageWhenDeath(BaseCharacterEntity& character) {
    return IsMonster(character) ? 0 : expLostPercentageWhenDeath;
}

// Refills all five vitals without conditions, unlike a level up, where each has its own setting.
void DefaultGameplayRule::OnCharacterRespawn(ICharacterData& character) {
    const CharacterDataCache& caches = GetCaches(character);
    character.SetCurrentHp(caches.MaxHp());
    character.SetCurrentMp(caches.MaxMp());
    character.SetCurrentStamina(caches.MaxStamina());
    character.SetCurrentFood(caches.MaxFood());
    character.SetCurrentWater(caches.MaxWater());
}

// Sums worn pieces, the bag and both hands. The hands need their own step because they are stored
// apart from the equipped list.
float DefaultGameplayRule::GetTotalWeight(const ICharacterData& character, const CharacterStats& stats) {
    float weight = GetTotalItemWeight(character.EquipItems()) + GetTotalItemWeight(character.NonEquipItems());
    const EquipWeaponsPtr weapons = character.GetEquipWeapons();
    for (const CharacterItemPtr& hand : {weapons->rightHand, weapons->leftHand}) {
        // An empty slot has no item to weigh.
        if (NotEmptySlot(hand))
            weight += hand->GetItem()->Weight();
    }
    return weight;
}

float DefaultGameplayRule::GetLimitWeight(const ICharacterData& character, const CharacterStats& stats) {
    return stats.weightLimit;
}

int32_t DefaultGameplayRule::GetTotalSlot(const ICharacterData& character, const CharacterStats& stats) {
    // Only the bag uses slots; worn pieces and hands take none.
    return GetTotalItemSlot(character.NonEquipItems());
}

int32_t DefaultGameplayRule::GetLimitSlot(const ICharacterData& character, const CharacterStats& stats) {
    // The base limit is shared by all characters and the stat adds to it, so 20 and 5 give 25
    // slots.
    return Math::ToInt(stats.slotLimit + GameInstance::Singleton()->baseSlotLimit);
}

// A weighted sum in which each score says what one unit of a stat is worth: 200 hp at 0.5 adds 100
// points. A score of 0 leaves its stat out. Limits on weight and slots, and the experience and
// gold rates, do not count. A new stat needs its own line here and its score registered in
// Describe.
float DefaultGameplayRule::GetBattlePointFromCharacterStats(const CharacterStats& stats) {
    float points = 0;
    points += stats.hp * hpBattlePointScore;
    points += stats.hpRecovery * hpRecoveryBattlePointScore;
    points += stats.hpLeechRate * hpLeechRateBattlePointScore;
    points += stats.mp * mpBattlePointScore;
    points += stats.mpRecovery * mpRecoveryBattlePointScore;
    points += stats.mpLeechRate * mpLeechRateBattlePointScore;
    points += stats.stamina * staminaBattlePointScore;
    points += stats.staminaRecovery * staminaRecoveryBattlePointScore;
    points += stats.staminaLeechRate * staminaLeechRateBattlePointScore;
    points += stats.food * foodBattlePointScore;
    points += stats.water * waterBattlePointScore;
    points += stats.accuracy * accuracyBattlePointScore;
    points += stats.evasion * evasionBattlePointScore;
    points += stats.criRate * criRateBattlePointScore;
    points += stats.criDmgRate * criDmgRateBattlePointScore;
    points += stats.blockRate * blockRateBattlePointScore;
    points += stats.blockDmgRate * blockDmgRateBattlePointScore;
    points += stats.moveSpeed * moveSpeedBattlePointScore;
    points += stats.atkSpeed * atkSpeedBattlePointScore;
    return points;
}

} // namespace Orvane
