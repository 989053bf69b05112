#pragma once

#include <span>

#include "gamedata/Amounts.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

struct MonsterSkill;

/// The arithmetic behind every total: amounts are taken at a level and a rate, and added into a map by definition.
///
/// An entry without a definition is ignored, except that damages, inflictions and the resistances and armours of
/// lists go to the default damage element. Every merge changes `result` and returns it.
namespace GameDataHelpers {

// One entry.
DamageAmounts& CombineDamages(DamageAmounts& result, ElementDamage entry);
ElementAmounts& CombineDamageInflictions(ElementAmounts& result, std::pair<DamageElement*, float> entry);
AttributeAmounts& CombineAttributes(AttributeAmounts& result, std::pair<Attribute*, float> entry);
/// Adds nothing for an attribute that the result lacks.
AttributeAmounts& MultiplyAttributes(AttributeAmounts& result, std::pair<Attribute*, float> entry);
CurrencyAmounts& CombineCurrencies(CurrencyAmounts& result, std::pair<Currency*, int32_t> entry);
/// The sum is capped at the element's greatest resistance.
ElementAmounts& CombineResistances(ElementAmounts& result, std::pair<DamageElement*, float> entry);
ElementAmounts& CombineArmors(ElementAmounts& result, std::pair<DamageElement*, float> entry);
SkillLevels& CombineSkills(SkillLevels& result, std::pair<BaseSkill*, int32_t> entry);
ItemAmounts& CombineItems(ItemAmounts& result, std::pair<BaseItem*, int32_t> entry);
AmmoTypeAmounts& CombineAmmoTypes(AmmoTypeAmounts& result, std::pair<AmmoType*, int32_t> entry);

// Another total.
DamageAmounts& CombineDamages(DamageAmounts& result, const DamageAmounts& other);
ElementAmounts& CombineDamageInflictions(ElementAmounts& result, const ElementAmounts& other);
AttributeAmounts& CombineAttributes(AttributeAmounts& result, const AttributeAmounts& other);
/// Keeps only the attributes that both have.
AttributeAmounts& MultiplyAttributes(AttributeAmounts& result, const AttributeAmounts& multipliers);
ElementAmounts& CombineResistances(ElementAmounts& result, const ElementAmounts& other);
ElementAmounts& CombineArmors(ElementAmounts& result, const ElementAmounts& other);
SkillLevels& CombineSkills(SkillLevels& result, const SkillLevels& other);
ItemAmounts& CombineItems(ItemAmounts& result, const ItemAmounts& other);

// A list of records.
DamageAmounts& CombineDamages(std::span<const DamageAmount> list, DamageAmounts& result, float rate = 1);
DamageAmounts& CombineDamages(std::span<const DamageIncremental> list, DamageAmounts& result, int level,
                              float rate = 1);
ElementAmounts& CombineDamageInflictions(std::span<const DamageInflictionIncremental> list, ElementAmounts& result,
                                         int level);
AttributeAmounts& CombineAttributes(std::span<const AttributeAmount> list, AttributeAmounts& result, float rate = 1);
AttributeAmounts& CombineAttributes(std::span<const AttributeIncremental> list, AttributeAmounts& result, int level,
                                    float rate = 1);
AttributeAmounts& CombineDamageEffectivenessAttributes(std::span<const DamageEffectivenessAttribute> list,
                                                       AttributeAmounts& result);
CurrencyAmounts& CombineCurrencies(std::span<const CurrencyAmount> list, CurrencyAmounts& result);
ElementAmounts& CombineResistances(std::span<const ResistanceAmount> list, ElementAmounts& result, float rate = 1);
ElementAmounts& CombineResistances(std::span<const ResistanceIncremental> list, ElementAmounts& result, int level,
                                   float rate = 1);
ElementAmounts& CombineArmors(std::span<const ArmorAmount> list, ElementAmounts& result, float rate = 1);
ElementAmounts& CombineArmors(std::span<const ArmorIncremental> list, ElementAmounts& result, int level,
                              float rate = 1);
SkillLevels& CombineSkills(std::span<const SkillLevel> list, SkillLevels& result, float rate = 1);
SkillLevels& CombineSkills(std::span<const SkillIncremental> list, SkillLevels& result, int level, float rate = 1);
SkillLevels& CombineSkills(std::span<const MonsterSkill> list, SkillLevels& result);
ItemAmounts& CombineItems(std::span<const ItemAmount> list, ItemAmounts& result);
AmmoTypeAmounts& CombineAmmoTypes(std::span<const AmmoTypeAmount> list, AmmoTypeAmounts& result);

// A record as an entry. `effectiveness` is added to both ends of the range, and skill levels are rounded up.
ElementDamage ToKeyValuePair(const DamageAmount& source, float rate, float effectiveness);
ElementDamage ToKeyValuePair(const DamageIncremental& source, int level, float rate, float effectiveness);
std::pair<DamageElement*, float> ToKeyValuePair(const DamageInflictionAmount& source);
std::pair<DamageElement*, float> ToKeyValuePair(const DamageInflictionIncremental& source, int level);
std::pair<Attribute*, float> ToKeyValuePair(const AttributeAmount& source, float rate);
std::pair<Attribute*, float> ToKeyValuePair(const AttributeIncremental& source, int level, float rate);
std::pair<Currency*, int32_t> ToKeyValuePair(const CurrencyAmount& source);
std::pair<DamageElement*, float> ToKeyValuePair(const ResistanceAmount& source, float rate);
std::pair<DamageElement*, float> ToKeyValuePair(const ResistanceIncremental& source, int level, float rate);
std::pair<DamageElement*, float> ToKeyValuePair(const ArmorAmount& source, float rate);
std::pair<DamageElement*, float> ToKeyValuePair(const ArmorIncremental& source, int level, float rate);
std::pair<BaseSkill*, int32_t> ToKeyValuePair(const SkillLevel& source, float rate);
std::pair<BaseSkill*, int32_t> ToKeyValuePair(const SkillIncremental& source, int level, float rate);
std::pair<BaseSkill*, int32_t> ToKeyValuePair(const MonsterSkill& source);
std::pair<BaseItem*, int32_t> ToKeyValuePair(const ItemAmount& source);
std::pair<AmmoType*, int32_t> ToKeyValuePair(const AmmoTypeAmount& source);

/// The element itself, or the game's default one for null.
DamageElement* ElementOrDefault(DamageElement* element);
/// The flat damage that a character's attributes add, given what each point is worth.
float GetEffectivenessDamage(const AttributeAmounts& effectivenessAttributes, const ICharacterData* character);
CharacterStats GetStatsFromAttributes(const AttributeAmounts& attributeAmounts);
MinMaxFloat GetSumDamages(const DamageAmounts& damages);

} // namespace GameDataHelpers

} // namespace Orvane
