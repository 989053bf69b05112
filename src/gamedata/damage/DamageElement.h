#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A kind of damage, such as fire. Resistances and armours are each against one.
class DamageElement : public BaseGameData {
public:
    float resistanceBattlePointScore = 5;
    float armorBattlePointScore = 5;
    float damageBattlePointScore = 10;
    float maxResistanceAmount = 1;
    std::vector<GameEffect*> damageHitEffects;

    static void Describe(TypeBuilder<DamageElement>& type);

    float ResistanceBattlePointScore() const { return resistanceBattlePointScore; }
    float ArmorBattlePointScore() const { return armorBattlePointScore; }
    float DamageBattlePointScore() const { return damageBattlePointScore; }
    float MaxResistanceAmount() const { return maxResistanceAmount; }
    const std::vector<GameEffect*>& DamageHitEffects() const { return damageHitEffects; }

    /// What is left of an amount of this element after a receiver's defences, by the gameplay rule.
    float GetDamageReducedByResistance(const ElementAmounts& resistances, const ElementAmounts& armors,
                                       float damageAmount);
    /// Turns a new element into the one for damage that names none.
    DamageElement* GenerateDefaultDamageElement(std::vector<GameEffect*> hitEffects);
    void PrepareRelatesData() override;
};

} // namespace Orvane
