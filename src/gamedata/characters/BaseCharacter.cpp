/*
 * Turns the growth settings of a character into its stats, attributes and defences at a given
 * level, and registers the game data it refers to. Everything is read through the virtual getters,
 * not the fields, so a subclass that overrides them, as MonsterCharacter does with its restated
 * growth, changes these results without overriding the calculations. Reading a field directly here
 * would bypass that.
 */
#include "gamedata/characters/BaseCharacter.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void BaseCharacter::Describe(TypeBuilder<BaseCharacter>& type) {
    type.Base<BaseGameData>();
    type.Field("stats", &BaseCharacter::stats);
    type.Field("attributes", &BaseCharacter::attributes);
    type.Field("resistances", &BaseCharacter::resistances);
    type.Field("armors", &BaseCharacter::armors);
}

CharacterStats BaseCharacter::GetCharacterStats(int level) const {
    return Stats().GetCharacterStats(level);
}

AttributeAmounts BaseCharacter::GetCharacterAttributes(int level) const {
    AttributeAmounts result;
    GameDataHelpers::CombineAttributes(Attributes(), result, level);
    return result;
}

ElementAmounts BaseCharacter::GetCharacterResistances(int level) const {
    ElementAmounts result;
    GameDataHelpers::CombineResistances(Resistances(), result, level);
    return result;
}

ElementAmounts BaseCharacter::GetCharacterArmors(int level) const {
    ElementAmounts result;
    GameDataHelpers::CombineArmors(Armors(), result, level);
    return result;
}

void BaseCharacter::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    GameInstance::AddAttributes(Attributes());
    GameInstance::AddDamageElements(Resistances());
    GameInstance::AddDamageElements(Armors());
    // Only the keys matter here, so a skill that is merely learnable, at level 0, is registered as
    // well.
    for (const auto& [skill, level] : CacheSkillLevels())
        GameInstance::AddSkills(skill);
}

} // namespace Orvane
