#pragma once

#include "records/ICharacterData.h"
#include "records/caches/CharacterTotals.h"

namespace Orvane {

/// A character's numbers, layer by layer. These work everything out anew: rules and formulas read GetCaches instead.
///
/// - The character layer is the definition at the character's level, with its own points and learned skills.
/// - Equipment is the worn pieces and the hands of the set in use, each with its sockets.
/// - Buffs are the active ones, the summons', the vehicle's and the title's.
///
/// A rate always applies to the character layer, so rates never compound. A null map leaves its layer out.
inline namespace CharacterDataExtensions {

AttributeAmounts GetCharacterAttributes(const ICharacterData& data);
AttributeAmounts GetEquipmentAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes);
AttributeAmounts GetBuffAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes);
AttributeAmounts GetPassiveSkillAttributes(const SkillLevels& skills, const AttributeAmounts& baseAttributes);
AttributeAmounts GetPassiveSkillAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes);
/// With neither equipment nor buffs, the skills are left out as well. Nothing is capped.
AttributeAmounts GetAttributes(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                               const SkillLevels* skills);

SkillLevels GetCharacterSkills(const ICharacterData& data);
SkillLevels GetEquipmentSkills(const ICharacterData& data);
SkillLevels GetSkills(const ICharacterData& data, bool sumWithEquipments);

ElementAmounts GetCharacterResistances(const ICharacterData& data);
ElementAmounts GetEquipmentResistances(const ICharacterData& data);
ElementAmounts GetBuffResistances(const ICharacterData& data);
ElementAmounts GetPassiveSkillResistances(const SkillLevels& skills);
ElementAmounts GetPassiveSkillResistances(const ICharacterData& data);
ElementAmounts GetAttributeResistances(const AttributeAmounts& attributes);
/// Each element is capped at its maximum after every addition.
ElementAmounts GetResistances(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                              const AttributeAmounts* attributes, const SkillLevels* skills);

ElementAmounts GetCharacterArmors(const ICharacterData& data);
ElementAmounts GetEquipmentArmors(const ICharacterData& data);
ElementAmounts GetBuffArmors(const ICharacterData& data);
ElementAmounts GetPassiveSkillArmors(const SkillLevels& skills);
ElementAmounts GetPassiveSkillArmors(const ICharacterData& data);
ElementAmounts GetAttributeArmors(const AttributeAmounts& attributes);
ElementAmounts GetArmors(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                         const AttributeAmounts* attributes, const SkillLevels* skills);

DamageAmounts GetEquipmentIncreaseDamages(const ICharacterData& data);
DamageAmounts GetBuffIncreaseDamages(const ICharacterData& data);
DamageAmounts GetPassiveSkillIncreaseDamages(const SkillLevels& skills);
DamageAmounts GetPassiveSkillIncreaseDamages(const ICharacterData& data);
DamageAmounts GetAttributeIncreaseDamages(const AttributeAmounts& attributes);
DamageAmounts GetIncreaseDamages(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                                 const AttributeAmounts* attributes, const SkillLevels* skills);

// Each stats layer includes what its own attributes give.
CharacterStats GetCharacterStats(const ICharacterData& data);
CharacterStats GetEquipmentStats(const ICharacterData& data, const CharacterStats& baseStats,
                                 const AttributeAmounts& baseAttributes);
CharacterStats GetBuffStats(const ICharacterData& data, const CharacterStats& baseStats,
                            const AttributeAmounts& baseAttributes);
CharacterStats GetPassiveSkillStats(const SkillLevels& skills, const CharacterStats& baseStats,
                                    const AttributeAmounts& baseAttributes);
CharacterStats GetPassiveSkillStats(const ICharacterData& data, const CharacterStats& baseStats,
                                    const AttributeAmounts& baseAttributes);
CharacterStats GetStats(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                        const SkillLevels* skills);

/// What wearing several pieces of one set adds. Unless `combine`, `bonus` is cleared first.
void GetEquipmentSetBonus(const ICharacterData& data, CharacterTotals& bonus, bool combine = false);
/// Every layer and the set bonuses, with attributes capped at their maximum. Unless `combine`, `result` is cleared
/// first.
void GetAllStats(const ICharacterData& data, CharacterTotals& result, bool combine = false);

} // namespace CharacterDataExtensions
} // namespace Orvane
