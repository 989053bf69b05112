/*
 * Describes a kind of damage and links it to the systems that use it. The reduction by defences is
 * left to the gameplay rule of the `GameInstance` singleton, so that rule must be set before
 * damage is worked out.
 */
#include "gamedata/damage/DamageElement.h"

#include "combat/effects/GameEffect.h"
#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameDataConst.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void DamageElement::Describe(TypeBuilder<DamageElement>& type) {
    type.Base<BaseGameData>();
    type.Field("resistanceBattlePointScore", &DamageElement::resistanceBattlePointScore);
    type.Field("armorBattlePointScore", &DamageElement::armorBattlePointScore);
    type.Field("damageBattlePointScore", &DamageElement::damageBattlePointScore);
    type.Field("maxResistanceAmount", &DamageElement::maxResistanceAmount);
    type.Field("damageHitEffects", &DamageElement::damageHitEffects);
}

float DamageElement::GetDamageReducedByResistance(const ElementAmounts& resistances, const ElementAmounts& armors,
                                                  float damageAmount) {
    // Passes itself along, so that the rule knows which element's entries to look up in the
    // resistances and armours.
    return GameInstance::Singleton()->gameplayRule->GetDamageReducedByResistance(resistances, armors, damageAmount,
                                                                                 this);
}

// Changes this object and returns the same pointer, so the call can be chained to its creation. No
// second element is made, and ownership stays as it was.
DamageElement* DamageElement::GenerateDefaultDamageElement(std::vector<GameEffect*> hitEffects) {
    SetAssetName(GameDataConst::DEFAULT_DAMAGE_ID);
    defaultTitle = GameDataConst::DEFAULT_DAMAGE_TITLE;
    maxResistanceAmount = 1;
    damageHitEffects = std::move(hitEffects);
    return this;
}

void DamageElement::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    // Registers the hit effects for pooling, after the base has registered its own data.
    GameInstance::AddPoolingObjects(damageHitEffects);
}

} // namespace Orvane
