/*
 * Registers the price of removing an enhancer and checks whether a character can pay it: the
 * gameplay rule judges the money from the character alone, and CanAfford adds the required items.
 */
#include "gamedata/upgrades/EnhancerRemoval.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void EnhancerRemoval::Describe(TypeBuilder<EnhancerRemoval>& type) {
    type.Base<Price>();
    type.Field("returnEnhancerItem", &EnhancerRemoval::returnEnhancerItem);
}

bool EnhancerRemoval::CanRemove(IPlayerCharacterData& character, UITextKeys& gameMessage) const {
    const bool hasMoney = GameInstance::Singleton()->gameplayRule->CurrenciesEnoughToRemoveEnhancer(character);
    return CanAfford(character, hasMoney, requireItems, gameMessage);
}

} // namespace Orvane
