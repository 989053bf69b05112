/*
 * Uses a potion for the playing character when the chosen vital falls below a set share of its
 * maximum. Update counts the cooldown down, asks IsLow, and then tries the matching potions in the
 * order of the inventory.
 */
#include "control/AutoUsePotion.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemRoles.h"

namespace Orvane {

void AutoUsePotion::Describe(TypeBuilder<AutoUsePotion>& type) {
    type.Field("conditionType", &AutoUsePotion::conditionType);
    type.Field("useWhenRateLessThan", &AutoUsePotion::useWhenRateLessThan);
    type.Field("key", &AutoUsePotion::key);
    type.Field("useCooldown", &AutoUsePotion::useCooldown);
}

void AutoUsePotion::Update() {
    BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity();
    if (!character)
        return;
    useCooldown -= Time::UnscaledDeltaTime();
    if (useCooldown > 0 || !IsLow(*character))
        return;

    for (int index = 0; index < character->NonEquipItems().Count(); ++index) {
        const IPotionItem* potion = character->NonEquipItems()[index]->GetPotionItem();
        // A refused use leaves the cooldown alone and lets the search go on to the next match; the
        // first accepted one ends it.
        if (potion && potion->AutoUseKey() == key && character->CallServerUseItem(index)) {
            useCooldown = potion->UseItemCooldown();
            return;
        }
    }
}

bool AutoUsePotion::IsLow(const BasePlayerCharacterEntity& character) const {
    const auto isLow = [this](int32_t current, int32_t max) {
        // The test of the maximum prevents a division by zero, and the casts prevent an integer
        // division, which would turn 30 of 100 into 0 instead of 0.3. A share equal to the
        // threshold isn't low.
        return max > 0 && static_cast<float>(current) / static_cast<float>(max) < useWhenRateLessThan;
    };
    switch (conditionType) {
    case ConditionType::Hp:
        return isLow(character.CurrentHp(), character.MaxHp());
    case ConditionType::Mp:
        return isLow(character.CurrentMp(), character.MaxMp());
    case ConditionType::Stamina:
        return isLow(character.CurrentStamina(), character.MaxStamina());
    case ConditionType::Food:
        return isLow(character.CurrentFood(), character.MaxFood());
    case ConditionType::Water:
        return isLow(character.CurrentWater(), character.MaxWater());
    }
    // Reached when conditionType holds none of the listed values; no potion is used then.
    return false;
}

} // namespace Orvane
