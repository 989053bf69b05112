/*
 * Adds up pairs of a definition and an amount into totals keyed by definition. Most lists go
 * through MergeList, where ToKeyValuePair applies level and rate to each record, and maps go
 * through MergeMap. Both hand one entry at a time to the function for a single pair, which holds
 * the rule for that kind of total. Results are changed in place and returned by reference. The
 * functions at the end turn finished totals into damage or stats.
 */
#include "gamedata/GameDataHelpers.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/damage/DamageElement.h"
#include "records/caches/CharacterDataCache.h"

namespace Orvane::GameDataHelpers {
namespace {

template <class Key, class Amount>
OrderedMap<Key*, Amount>& AddEntry(OrderedMap<Key*, Amount>& result, const std::pair<Key*, Amount>& entry) {
    // A null key is dropped, so this never adds one to the totals.
    if (!entry.first)
        return result;
    Amount& total = result[entry.first];
    if constexpr (std::same_as<Amount, int32_t>)
        total = GenericUtils::Increase(total, entry.second);
    else
        total += entry.second;
    return result;
}

// The function for a single entry. The Combine functions share one name among pairs, maps and
// lists, and this exact pointer type picks the pair version when a bare name such as
// CombineDamages is passed.
template <class Map>
using MergeEntry = Map& (*)(Map&, std::pair<typename Map::key_type, typename Map::mapped_type>);

// Each entry goes through the single-entry rule, so caps and default elements hold for merged maps
// too.
template <class Map>
Map& MergeMap(Map& result, const Map& other, MergeEntry<Map> merge) {
    for (const auto& entry : other)
        merge(result, entry);
    return result;
}

/// `conversion` is what ToKeyValuePair takes after the record.
template <class Record, class Map>
Map& MergeList(std::span<const Record> list, Map& result, MergeEntry<Map> merge, auto... conversion) {
    // The overload is chosen by record type, so a new kind of record needs its own ToKeyValuePair.
    for (const Record& record : list)
        merge(result, ToKeyValuePair(record, conversion...));
    return result;
}

// Clears the amount along with a null key: {null, 5} becomes {null, 0}, so a caller that reads the
// pair directly gets no amount without a definition.
template <class Key, class Amount>
std::pair<Key*, Amount> EntryOrEmpty(Key* key, Amount amount) {
    return {key, key ? amount : Amount{}};
}

} // namespace

// A null element counts as the default one. If there is no default either, the key stays null and
// AddEntry drops the damage.
DamageAmounts& CombineDamages(DamageAmounts& result, ElementDamage entry) {
    return AddEntry(result, {ElementOrDefault(entry.first), entry.second});
}

ElementAmounts& CombineDamageInflictions(ElementAmounts& result, std::pair<DamageElement*, float> entry) {
    return AddEntry(result, {ElementOrDefault(entry.first), entry.second});
}

AttributeAmounts& CombineAttributes(AttributeAmounts& result, std::pair<Attribute*, float> entry) {
    return AddEntry(result, entry);
}

// An attribute without a total is left out rather than added, since a missing total stands for
// zero.
AttributeAmounts& MultiplyAttributes(AttributeAmounts& result, std::pair<Attribute*, float> entry) {
    if (float* amount = Find(result, entry.first))
        *amount *= entry.second;
    return result;
}

CurrencyAmounts& CombineCurrencies(CurrencyAmounts& result, std::pair<Currency*, int32_t> entry) {
    return AddEntry(result, entry);
}

// The cap holds the running total, not each amount, so order can matter. With a maximum of 0.75, a
// total of 0.5 plus 0.4 is held at 0.75, and adding -0.2 then gives 0.55; taking -0.2 first would
// end at 0.7.
ElementAmounts& CombineResistances(ElementAmounts& result, std::pair<DamageElement*, float> entry) {
    if (const auto [element, amount] = entry; element) {
        float& total = result[element];
        total = std::min(total + amount, element->maxResistanceAmount);
    }
    return result;
}

ElementAmounts& CombineArmors(ElementAmounts& result, std::pair<DamageElement*, float> entry) {
    return AddEntry(result, entry);
}

SkillLevels& CombineSkills(SkillLevels& result, std::pair<BaseSkill*, int32_t> entry) {
    return AddEntry(result, entry);
}

ItemAmounts& CombineItems(ItemAmounts& result, std::pair<BaseItem*, int32_t> entry) {
    return AddEntry(result, entry);
}

AmmoTypeAmounts& CombineAmmoTypes(AmmoTypeAmounts& result, std::pair<AmmoType*, int32_t> entry) {
    return AddEntry(result, entry);
}

DamageAmounts& CombineDamages(DamageAmounts& result, const DamageAmounts& other) {
    return MergeMap(result, other, CombineDamages);
}

ElementAmounts& CombineDamageInflictions(ElementAmounts& result, const ElementAmounts& other) {
    return MergeMap(result, other, CombineDamageInflictions);
}

AttributeAmounts& CombineAttributes(AttributeAmounts& result, const AttributeAmounts& other) {
    return MergeMap(result, other, CombineAttributes);
}

ElementAmounts& CombineResistances(ElementAmounts& result, const ElementAmounts& other) {
    return MergeMap(result, other, CombineResistances);
}

ElementAmounts& CombineArmors(ElementAmounts& result, const ElementAmounts& other) {
    return MergeMap(result, other, CombineArmors);
}

SkillLevels& CombineSkills(SkillLevels& result, const SkillLevels& other) {
    return MergeMap(result, other, CombineSkills);
}

ItemAmounts& CombineItems(ItemAmounts& result, const ItemAmounts& other) {
    return MergeMap(result, other, CombineItems);
}

DamageAmounts& CombineDamages(std::span<const DamageAmount> list, DamageAmounts& result, float rate) {
    // The 0.0f is ToKeyValuePair's effectiveness, so a list adds no flat damage of its own.
    return MergeList(list, result, CombineDamages, rate, 0.0f);
}

DamageAmounts& CombineDamages(std::span<const DamageIncremental> list, DamageAmounts& result, int level, float rate) {
    return MergeList(list, result, CombineDamages, level, rate, 0.0f);
}

ElementAmounts& CombineDamageInflictions(std::span<const DamageInflictionIncremental> list, ElementAmounts& result,
                                         int level) {
    return MergeList(list, result, CombineDamageInflictions, level);
}

AttributeAmounts& CombineAttributes(std::span<const AttributeAmount> list, AttributeAmounts& result, float rate) {
    return MergeList(list, result, CombineAttributes, rate);
}

AttributeAmounts& CombineAttributes(std::span<const AttributeIncremental> list, AttributeAmounts& result, int level,
                                    float rate) {
    return MergeList(list, result, CombineAttributes, level, rate);
}

CurrencyAmounts& CombineCurrencies(std::span<const CurrencyAmount> list, CurrencyAmounts& result) {
    return MergeList(list, result, CombineCurrencies);
}

ElementAmounts& CombineResistances(std::span<const ResistanceAmount> list, ElementAmounts& result, float rate) {
    return MergeList(list, result, CombineResistances, rate);
}

ElementAmounts& CombineResistances(std::span<const ResistanceIncremental> list, ElementAmounts& result, int level,
                                   float rate) {
    return MergeList(list, result, CombineResistances, level, rate);
}

ElementAmounts& CombineArmors(std::span<const ArmorAmount> list, ElementAmounts& result, float rate) {
    return MergeList(list, result, CombineArmors, rate);
}

ElementAmounts& CombineArmors(std::span<const ArmorIncremental> list, ElementAmounts& result, int level, float rate) {
    return MergeList(list, result, CombineArmors, level, rate);
}

// Each record is rounded up before it is added: two records of level 1 for one skill, at a rate of
// 0.5, give 1 + 1 = 2.
SkillLevels& CombineSkills(std::span<const SkillLevel> list, SkillLevels& result, float rate) {
    return MergeList(list, result, CombineSkills, rate);
}

SkillLevels& CombineSkills(std::span<const SkillIncremental> list, SkillLevels& result, int level, float rate) {
    return MergeList(list, result, CombineSkills, level, rate);
}

SkillLevels& CombineSkills(std::span<const MonsterSkill> list, SkillLevels& result) {
    return MergeList(list, result, CombineSkills);
}

ItemAmounts& CombineItems(std::span<const ItemAmount> list, ItemAmounts& result) {
    return MergeList(list, result, CombineItems);
}

AmmoTypeAmounts& CombineAmmoTypes(std::span<const AmmoTypeAmount> list, AmmoTypeAmounts& result) {
    return MergeList(list, result, CombineAmmoTypes);
}

// Keeps only the attributes found in both maps, as a missing multiplier counts as zero. Strength
// 10 and agility 4, multiplied by strength 1.5 and luck 2, leave only strength 15. Empty
// multipliers therefore empty the result.
AttributeAmounts& MultiplyAttributes(AttributeAmounts& result, const AttributeAmounts& multipliers) {
    for (auto entry = result.begin(); entry != result.end();)
        entry = multipliers.contains(entry->first) ? std::next(entry) : result.erase(entry);
    return MergeMap(result, multipliers, MultiplyAttributes);
}

// There is no level or rate to apply, so entries go straight to AddEntry. Two for the same
// attribute add up: 1.5 and 0.5 make 2.
AttributeAmounts& CombineDamageEffectivenessAttributes(std::span<const DamageEffectivenessAttribute> list,
                                                       AttributeAmounts& result) {
    for (const auto& [attribute, effectiveness] : list)
        AddEntry(result, {attribute, effectiveness});
    return result;
}

// The effectiveness is added after the rate and is not scaled by it: an amount of 10 at a rate of
// 2 with an effectiveness of 5 gives 25, not 30.
ElementDamage ToKeyValuePair(const DamageAmount& source, float rate, float effectiveness) {
    return {ElementOrDefault(source.damageElement), source.amount * rate + effectiveness};
}

// Fixes the level first, then shares the path of a plain DamageAmount.
ElementDamage ToKeyValuePair(const DamageIncremental& source, int level, float rate, float effectiveness) {
    return ToKeyValuePair(DamageAmount{source.damageElement, source.amount.GetAmount(level)}, rate, effectiveness);
}

std::pair<DamageElement*, float> ToKeyValuePair(const DamageInflictionAmount& source) {
    return {ElementOrDefault(source.damageElement), source.rate};
}

std::pair<DamageElement*, float> ToKeyValuePair(const DamageInflictionIncremental& source, int level) {
    return {ElementOrDefault(source.damageElement), source.rate.GetAmount(level)};
}

std::pair<Attribute*, float> ToKeyValuePair(const AttributeAmount& source, float rate) {
    return EntryOrEmpty(source.attribute, source.amount * rate);
}

std::pair<Attribute*, float> ToKeyValuePair(const AttributeIncremental& source, int level, float rate) {
    return EntryOrEmpty(source.attribute, source.amount.GetAmount(level) * rate);
}

// A null currency keeps its amount in this pair; CombineCurrencies drops it by its key.
std::pair<Currency*, int32_t> ToKeyValuePair(const CurrencyAmount& source) {
    return {source.currency, source.amount};
}

// The default element has to be put in here, because CombineResistances skips a null one. The
// armour overloads do the same for CombineArmors.
std::pair<DamageElement*, float> ToKeyValuePair(const ResistanceAmount& source, float rate) {
    return {ElementOrDefault(source.damageElement), source.amount * rate};
}

std::pair<DamageElement*, float> ToKeyValuePair(const ResistanceIncremental& source, int level, float rate) {
    return {ElementOrDefault(source.damageElement), source.amount.GetAmount(level) * rate};
}

std::pair<DamageElement*, float> ToKeyValuePair(const ArmorAmount& source, float rate) {
    return {ElementOrDefault(source.damageElement), source.amount * rate};
}

std::pair<DamageElement*, float> ToKeyValuePair(const ArmorIncremental& source, int level, float rate) {
    return {ElementOrDefault(source.damageElement), source.amount.GetAmount(level) * rate};
}

// Rounds up, so that a small positive rate still leaves a level: level 1 at 0.1 gives 1, and level
// 3 at 0.5 gives 2.
std::pair<BaseSkill*, int32_t> ToKeyValuePair(const SkillLevel& source, float rate) {
    return EntryOrEmpty(source.skill, Math::CeilToInt(source.level * rate));
}

std::pair<BaseSkill*, int32_t> ToKeyValuePair(const SkillIncremental& source, int level, float rate) {
    return ToKeyValuePair(SkillLevel{source.skill, source.level.GetAmount(level)}, rate);
}

std::pair<BaseSkill*, int32_t> ToKeyValuePair(const MonsterSkill& source) {
    return EntryOrEmpty(source.skill, source.level);
}

std::pair<BaseItem*, int32_t> ToKeyValuePair(const ItemAmount& source) {
    return EntryOrEmpty(source.item, source.amount);
}

std::pair<AmmoType*, int32_t> ToKeyValuePair(const AmmoTypeAmount& source) {
    return EntryOrEmpty(source.ammoType, source.amount);
}

// Can still return null, when there is no GameInstance or it has no default element, so callers
// must allow for that.
DamageElement* ElementOrDefault(DamageElement* element) {
    const GameInstance* game = GameInstance::Singleton();
    return element || !game ? element : game->defaultDamageElement;
}

float GetEffectivenessDamage(const AttributeAmounts& effectivenessAttributes, const ICharacterData* character) {
    if (!character || effectivenessAttributes.empty())
        return 0;
    float damage = 0;
    // Walks the character's attributes, not the effectiveness map, so an effectiveness for an
    // attribute the character lacks adds nothing. With 10 strength at 2 and 4 agility at 0.5, the
    // damage is 20 + 2 = 22.
    for (const auto& [attribute, amount] : GetCaches(*character).Attributes())
        damage += ValueOr(effectivenessAttributes, attribute) * amount;
    return damage;
}

CharacterStats GetStatsFromAttributes(const AttributeAmounts& attributeAmounts) {
    CharacterStats stats;
    for (const auto& [attribute, amount] : attributeAmounts) {
        // A map filled elsewhere may hold a null key, which has no stats to give.
        if (attribute)
            stats += GetStats(attribute, amount);
    }
    return stats;
}

// Adds the ranges of all elements together, without regard to resistances. An empty map gives a
// default MinMaxFloat.
MinMaxFloat GetSumDamages(const DamageAmounts& damages) {
    MinMaxFloat sum;
    for (const auto& [element, amount] : damages)
        sum += amount;
    return sum;
}

} // namespace Orvane::GameDataHelpers
