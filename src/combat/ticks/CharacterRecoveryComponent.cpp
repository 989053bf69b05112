/*
 * Gathers time in EntityUpdate until the rule's period is reached; then Recover refreshes the
 * rates in _recoveryData and applies them for the time gathered.
 */
#include "combat/ticks/CharacterRecoveryComponent.h"

#include "combat/rules/BaseGameplayRule.h"

namespace Orvane {

void CharacterRecoveryComponent::EntityStart() {
    _recoveryData.emplace(*Entity());
}

void CharacterRecoveryComponent::EntityUpdate() {
    // A frame spent recaching returns before the time is added, so it doesn't count towards the
    // period.
    if (!_recoveryData || !Entity()->IsServer() || Entity()->IsRecaching())
        return;
    if (Entity()->IsDead()) {
        _recoveryData->Clear();
        return;
    }
    _updatingTime += Time::UnscaledDeltaTime();
    if (_updatingTime >= CurrentGameplayRule()->GetRecoveryUpdateDuration())
        Recover();
}

void CharacterRecoveryComponent::Recover() {
    BaseGameplayRule& rule = *CurrentGameplayRule();
    BaseCharacterEntity& character = *Entity();
    _recoveryData->recoveryingHp = rule.GetRecoveryHpPerSeconds(character);
    _recoveryData->decreasingHp = rule.GetDecreasingHpPerSeconds(character);
    _recoveryData->recoveryingMp = rule.GetRecoveryMpPerSeconds(character);
    _recoveryData->decreasingMp = rule.GetDecreasingMpPerSeconds(character);
    _recoveryData->recoveryingStamina = rule.GetRecoveryStaminaPerSeconds(character);
    _recoveryData->decreasingStamina = rule.GetDecreasingStaminaPerSeconds(character);
    // Food and water have no natural recovery; their recovery rates stay at 0.
    _recoveryData->decreasingFood = rule.GetDecreasingFoodPerSeconds(character);
    _recoveryData->decreasingWater = rule.GetDecreasingWaterPerSeconds(character);
    // Passes the time really gathered, not the nominal period: after 1.5 seconds, a rate of 4
    // gives 6 points.
    _recoveryData->Apply(std::exchange(_updatingTime, 0));
}

} // namespace Orvane
