/*
 * Works out a character's attributes, skills, resistances, armors, increased damages and stats by
 * adding up layers. Small visitors walk pieces and buffs, templates fold what they visit into one
 * total, and the public functions choose the visitor, the total and the base. Rates are taken of a
 * base passed in unchanged, which keeps the layers independent of each other. GetAllStats ties it
 * together: skills first, then attributes, set bonuses and the attribute cap, and last the totals
 * that read them.
 */
#include "records/rules/CharacterLayers.h"

#include "entities/IVehicleEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/BaseCharacter.h"
#include "gamedata/characters/PlayerTitle.h"
#include "gamedata/equipment/EquipmentSet.h"
#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterLookups.h"

// Floats are added in a fixed order throughout, because every peer must arrive at the same totals.

namespace Orvane {
namespace {

using GameDataHelpers::CombineArmors, GameDataHelpers::CombineAttributes, GameDataHelpers::CombineDamages;
using GameDataHelpers::CombineResistances, GameDataHelpers::CombineSkills, GameDataHelpers::GetStatsFromAttributes;

void ForEachWornPiece(const ICharacterData& data, auto visit) {
    for (const CharacterItemPtr& piece : data.EquipItems()) {
        if (NotEmptySlot(piece))
            visit(*piece);
    }
}

// Covers the weapon set that FindEquipWeapons returns, right hand before left. Without a set
// nothing is visited, and empty hands are skipped, so `visit` needs no null check.
void ForEachHeldPiece(const ICharacterData& data, auto visit) {
    const EquipWeaponsPtr& weapons = data.FindEquipWeapons();
    if (!weapons)
        return;
    for (const CharacterItemPtr& piece : {weapons->rightHand, weapons->leftHand}) {
        if (NotEmptySlot(piece))
            visit(*piece);
    }
}

void ForEachPiece(const ICharacterData& data, auto visit) {
    ForEachWornPiece(data, visit);
    ForEachHeldPiece(data, visit);
}

/// The buffs that are on a character.
void ForEachBuff(const ICharacterData& data, auto visit) {
    for (const CharacterBuffPtr& buff : data.Buffs())
        visit(buff->GetBuff());
    for (const CharacterSummonPtr& summon : data.Summons())
        visit(summon->GetBuff());
    if (const IVehicleEntity* vehicle = data.PassengingVehicleEntity())
        visit(vehicle->GetBuff());
    // An unknown title id adds nothing. No level is kept for a title, so its buff is worked out at
    // level 1.
    if (const PlayerTitle* title = ValueOr(GameInstance::PlayerTitles, data.TitleDataId()))
        visit(CalculatedBuff(title->buff, 1));
}

/// The buffs of the passive skills.
void ForEachBuff(const SkillLevels& skills, auto visit) {
    for (const auto& [skill, level] : skills) {
        // A null skill, a level of 0 or less and an active skill give nothing. The buff is worked
        // out at the given level, so what equipment adds to a skill must already be in the map.
        if (skill && level > 0 && skill->IsPassive())
            visit(CalculatedBuff(skill->GetBuff(), level));
    }
}

AttributeAmounts ShareOf(const AttributeAmounts& baseAttributes, const AttributeAmounts& rates) {
    if (rates.empty())
        return {};
    AttributeAmounts share = baseAttributes;
    GameDataHelpers::MultiplyAttributes(share, rates);
    return share;
}

// `source` is a character or a skill map, and its type picks the ForEachBuff overload. With a base
// of 100, two buffs at a rate of 0.1 add 10 each and end at 120, not 121.
AttributeAmounts SumBuffAttributes(const auto& source, const AttributeAmounts& baseAttributes) {
    AttributeAmounts sum;
    ForEachBuff(source, [&](const CalculatedBuff& buff) {
        CombineAttributes(sum, buff.GetIncreaseAttributes());
        CombineAttributes(sum, ShareOf(baseAttributes, buff.GetIncreaseAttributesRate()));
    });
    return sum;
}

// Adds four parts per buff: flat stats, stats from flat attributes, the rate's part of the base
// stats, and stats from attributes granted by a rate. Converting the summed attributes again on
// top would count them twice.
CharacterStats SumBuffStats(const auto& source, const CharacterStats& baseStats,
                            const AttributeAmounts& baseAttributes) {
    CharacterStats sum;
    ForEachBuff(source, [&](const CalculatedBuff& buff) {
        sum += buff.GetIncreaseStats();
        sum += GetStatsFromAttributes(buff.GetIncreaseAttributes());
        sum += baseStats * buff.GetIncreaseStatsRate();
        sum += GetStatsFromAttributes(ShareOf(baseAttributes, buff.GetIncreaseAttributesRate()));
    });
    return sum;
}

// The three totals that go by damage element differ only in what they read and how they add.

struct ResistanceTotal {
    using Map = ElementAmounts;
    // The cap applies inside each addition, so order shows in the result. With a maximum of 0.8
    // and a sum of 0.5, adding 0.5 and then -0.3 ends at 0.5; the other way round it ends at 0.7.
    static void Add(Map& sum, const Map& more) { CombineResistances(sum, more); }
    static const Map& Of(const CalculatedBuff& buff) { return buff.GetIncreaseResistances(); }
    static Map Of(const Attribute* attribute, float points) { return GetIncreaseResistances(attribute, points); }
    static Map OfCharacter(const ICharacterData& data) { return GetCharacterResistances(data); }
    static Map OfEquipment(const ICharacterData& data) { return GetEquipmentResistances(data); }
};

struct ArmorTotal {
    using Map = ElementAmounts;
    static void Add(Map& sum, const Map& more) { CombineArmors(sum, more); }
    static const Map& Of(const CalculatedBuff& buff) { return buff.GetIncreaseArmors(); }
    static Map Of(const Attribute* attribute, float points) { return GetIncreaseArmors(attribute, points); }
    static Map OfCharacter(const ICharacterData& data) { return GetCharacterArmors(data); }
    static Map OfEquipment(const ICharacterData& data) { return GetEquipmentArmors(data); }
};

struct DamageTotal {
    using Map = DamageAmounts;
    static void Add(Map& sum, const Map& more) { CombineDamages(sum, more); }
    static const Map& Of(const CalculatedBuff& buff) { return buff.GetIncreaseDamages(); }
    static Map Of(const Attribute* attribute, float points) { return GetIncreaseDamages(attribute, points); }
    // There is no character layer for increased damage, but SumLayers asks its total for one, so
    // this answers with an empty map.
    static Map OfCharacter(const ICharacterData&) { return {}; }
    static Map OfEquipment(const ICharacterData& data) { return GetEquipmentIncreaseDamages(data); }
};

template <class Total>
typename Total::Map SumBuffLayer(const auto& source) {
    typename Total::Map sum;
    ForEachBuff(source, [&](const CalculatedBuff& buff) { Total::Add(sum, Total::Of(buff)); });
    return sum;
}

// Points of 0 or less are skipped, so an attribute pushed below zero takes nothing away here.
template <class Total>
typename Total::Map SumAttributeLayer(const AttributeAmounts& attributes) {
    typename Total::Map sum;
    for (const auto& [attribute, points] : attributes) {
        if (attribute && points > 0)
            Total::Add(sum, Total::Of(attribute, points));
    }
    return sum;
}

// Adds character, equipment, buffs, attributes and skills, in that order. The two maps are
// ready-made totals and count whatever the flags say: with both flags off, a given skill map still
// adds its passive buffs. Set bonuses aren't included.
template <class Total>
typename Total::Map SumLayers(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                              const AttributeAmounts* attributes, const SkillLevels* skills) {
    typename Total::Map sum = Total::OfCharacter(data);
    if (sumWithEquipments)
        Total::Add(sum, Total::OfEquipment(data));
    if (sumWithBuffs)
        Total::Add(sum, SumBuffLayer<Total>(data));
    if (attributes)
        Total::Add(sum, SumAttributeLayer<Total>(*attributes));
    if (skills)
        Total::Add(sum, SumBuffLayer<Total>(*skills));
    return sum;
}

// Adds one effect of a set to `bonus`. Both base values must be the character layer's, without
// equipment or earlier set effects, or the rates would build on each other.
void AddSetEffect(const EquipmentBonus& effect, const CharacterStats& baseStats, const AttributeAmounts& baseAttributes,
                  CharacterTotals& bonus) {
    AttributeAmounts flat;
    AttributeAmounts rates;
    CombineAttributes(effect.attributes, flat);
    const AttributeAmounts share = ShareOf(baseAttributes, CombineAttributes(effect.attributesRate, rates));
    CombineAttributes(bonus.attributes, flat);
    CombineAttributes(bonus.attributes, share);
    CombineResistances(effect.resistances, bonus.resistances);
    CombineArmors(effect.armors, bonus.armors);
    CombineDamages(effect.damages, bonus.damages);
    CombineSkills(effect.skills, bonus.skills);
    // The stats that the effect's attributes give go in here, so they must not be derived again
    // from `bonus.attributes`.
    bonus.stats +=
        effect.stats + GetStatsFromAttributes(flat) + baseStats * effect.statsRate + GetStatsFromAttributes(share);
}

} // namespace

inline namespace CharacterDataExtensions {

// Without a definition the sum starts empty, but the character's own points still count.
AttributeAmounts GetCharacterAttributes(const ICharacterData& data) {
    const BaseCharacter* definition = GetDatabase(data);
    AttributeAmounts sum = definition ? definition->GetCharacterAttributes(data.Level()) : AttributeAmounts();
    for (const CharacterAttributePtr& entry : data.Attributes())
        CombineAttributes(sum, std::pair(entry->GetAttribute(), static_cast<float>(entry->amount)));
    return sum;
}

// Each piece adds its flat amounts, then its rates, with the item before its sockets.
// `baseAttributes` must be the character layer alone.
AttributeAmounts GetEquipmentAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes) {
    AttributeAmounts sum;
    ForEachPiece(data, [&](const CharacterItem& piece) {
        CombineAttributes(sum, piece.GetBuff().GetIncreaseAttributes());
        CombineAttributes(sum, piece.GetSocketsIncreaseAttributes());
        CombineAttributes(sum, ShareOf(baseAttributes, piece.GetBuff().GetIncreaseAttributesRate()));
        CombineAttributes(sum, ShareOf(baseAttributes, piece.GetSocketsIncreaseAttributesRate()));
    });
    return sum;
}

AttributeAmounts GetBuffAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes) {
    return SumBuffAttributes(data, baseAttributes);
}

AttributeAmounts GetPassiveSkillAttributes(const SkillLevels& skills, const AttributeAmounts& baseAttributes) {
    return SumBuffAttributes(skills, baseAttributes);
}

// The skill levels include equipment, so a piece that raises a passive skill also raises what that
// skill gives.
AttributeAmounts GetPassiveSkillAttributes(const ICharacterData& data, const AttributeAmounts& baseAttributes) {
    return GetPassiveSkillAttributes(GetSkills(data, true), baseAttributes);
}

AttributeAmounts GetAttributes(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                               const SkillLevels* skills) {
    // Kept apart from `sum`, because the rates of each layer read it; taking them of the growing
    // sum would make the result depend on which layers came before.
    const AttributeAmounts base = GetCharacterAttributes(data);
    AttributeAmounts sum = base;
    if (sumWithEquipments)
        CombineAttributes(sum, GetEquipmentAttributes(data, base));
    if (sumWithBuffs)
        CombineAttributes(sum, GetBuffAttributes(data, base));
    if (skills && (sumWithEquipments || sumWithBuffs))
        CombineAttributes(sum, GetPassiveSkillAttributes(*skills, base));
    return sum;
}

// Without a definition the answer is empty even if skills were learned, unlike
// GetCharacterAttributes, which still counts the character's own points.
SkillLevels GetCharacterSkills(const ICharacterData& data) {
    const BaseCharacter* definition = GetDatabase(data);
    if (!definition)
        return {};
    // A copy, so that adding the learned levels leaves the definition's own map alone.
    SkillLevels sum = definition->CacheSkillLevels();
    for (const CharacterSkillPtr& entry : data.Skills())
        CombineSkills(sum, std::pair(entry->GetSkill(), entry->level));
    return sum;
}

SkillLevels GetEquipmentSkills(const ICharacterData& data) {
    SkillLevels sum;
    ForEachPiece(data, [&](const CharacterItem& piece) {
        CombineSkills(sum, piece.GetBuff().GetIncreaseSkills());
        CombineSkills(sum, piece.GetSocketsIncreaseSkills());
    });
    return sum;
}

SkillLevels GetSkills(const ICharacterData& data, bool sumWithEquipments) {
    SkillLevels sum = GetCharacterSkills(data);
    if (sumWithEquipments)
        CombineSkills(sum, GetEquipmentSkills(data));
    return sum;
}

ElementAmounts GetCharacterResistances(const ICharacterData& data) {
    const BaseCharacter* definition = GetDatabase(data);
    return definition ? definition->GetCharacterResistances(data.Level()) : ElementAmounts();
}

ElementAmounts GetEquipmentResistances(const ICharacterData& data) {
    ElementAmounts sum;
    ForEachPiece(data, [&](const CharacterItem& piece) {
        CombineResistances(sum, piece.GetBuff().GetIncreaseResistances());
        CombineResistances(sum, piece.GetSocketsIncreaseResistances());
    });
    return sum;
}

ElementAmounts GetBuffResistances(const ICharacterData& data) {
    return SumBuffLayer<ResistanceTotal>(data);
}

ElementAmounts GetPassiveSkillResistances(const SkillLevels& skills) {
    return SumBuffLayer<ResistanceTotal>(skills);
}

ElementAmounts GetPassiveSkillResistances(const ICharacterData& data) {
    return SumBuffLayer<ResistanceTotal>(GetSkills(data, true));
}

ElementAmounts GetAttributeResistances(const AttributeAmounts& attributes) {
    return SumAttributeLayer<ResistanceTotal>(attributes);
}

ElementAmounts GetResistances(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                              const AttributeAmounts* attributes, const SkillLevels* skills) {
    return SumLayers<ResistanceTotal>(data, sumWithEquipments, sumWithBuffs, attributes, skills);
}

ElementAmounts GetCharacterArmors(const ICharacterData& data) {
    const BaseCharacter* definition = GetDatabase(data);
    return definition ? definition->GetCharacterArmors(data.Level()) : ElementAmounts();
}

// Besides the bonus and the sockets, this reads the armor of the item itself, which has no
// counterpart in the other equipment totals.
ElementAmounts GetEquipmentArmors(const ICharacterData& data) {
    ElementAmounts sum;
    const auto add = [&](const CharacterItem& piece) {
        CombineArmors(sum, piece.GetArmorAmount());
        CombineArmors(sum, piece.GetBuff().GetIncreaseArmors());
        CombineArmors(sum, piece.GetSocketsIncreaseArmors());
    };
    // A worn piece counts only if it is a defend item; otherwise even the armor from its bonus and
    // sockets is left out. Held pieces are added without that condition.
    ForEachWornPiece(data, [&](const CharacterItem& piece) {
        if (piece.GetDefendItem())
            add(piece);
    });
    ForEachHeldPiece(data, add);
    return sum;
}

ElementAmounts GetBuffArmors(const ICharacterData& data) {
    return SumBuffLayer<ArmorTotal>(data);
}

ElementAmounts GetPassiveSkillArmors(const SkillLevels& skills) {
    return SumBuffLayer<ArmorTotal>(skills);
}

ElementAmounts GetPassiveSkillArmors(const ICharacterData& data) {
    return SumBuffLayer<ArmorTotal>(GetSkills(data, true));
}

ElementAmounts GetAttributeArmors(const AttributeAmounts& attributes) {
    return SumAttributeLayer<ArmorTotal>(attributes);
}

ElementAmounts GetArmors(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                         const AttributeAmounts* attributes, const SkillLevels* skills) {
    return SumLayers<ArmorTotal>(data, sumWithEquipments, sumWithBuffs, attributes, skills);
}

// Reads only what bonuses and sockets add to damage, not the damage of a weapon itself.
DamageAmounts GetEquipmentIncreaseDamages(const ICharacterData& data) {
    DamageAmounts sum;
    ForEachPiece(data, [&](const CharacterItem& piece) {
        CombineDamages(sum, piece.GetBuff().GetIncreaseDamages());
        CombineDamages(sum, piece.GetSocketsIncreaseDamages());
    });
    return sum;
}

DamageAmounts GetBuffIncreaseDamages(const ICharacterData& data) {
    return SumBuffLayer<DamageTotal>(data);
}

DamageAmounts GetPassiveSkillIncreaseDamages(const SkillLevels& skills) {
    return SumBuffLayer<DamageTotal>(skills);
}

DamageAmounts GetPassiveSkillIncreaseDamages(const ICharacterData& data) {
    return SumBuffLayer<DamageTotal>(GetSkills(data, true));
}

DamageAmounts GetAttributeIncreaseDamages(const AttributeAmounts& attributes) {
    return SumAttributeLayer<DamageTotal>(attributes);
}

DamageAmounts GetIncreaseDamages(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                                 const AttributeAmounts* attributes, const SkillLevels* skills) {
    return SumLayers<DamageTotal>(data, sumWithEquipments, sumWithBuffs, attributes, skills);
}

// The base for stat rates: the definition's stats at the current level plus what the character's
// attributes give. Without a definition, only the character's own points count.
CharacterStats GetCharacterStats(const ICharacterData& data) {
    CharacterStats sum;
    if (const BaseCharacter* definition = GetDatabase(data))
        sum += definition->GetCharacterStats(data.Level());
    return sum + GetStatsFromAttributes(GetCharacterAttributes(data));
}

// The same four parts as for a buff, each taken for the item and then for its sockets. `baseStats`
// already contains the effect of the character's attributes, so a stat rate raises that part too.
CharacterStats GetEquipmentStats(const ICharacterData& data, const CharacterStats& baseStats,
                                 const AttributeAmounts& baseAttributes) {
    CharacterStats sum;
    ForEachPiece(data, [&](const CharacterItem& piece) {
        const CalculatedItemBuff& bonus = piece.GetBuff();
        sum += bonus.GetIncreaseStats();
        sum += piece.GetSocketsIncreaseStats();
        sum += GetStatsFromAttributes(bonus.GetIncreaseAttributes());
        sum += GetStatsFromAttributes(piece.GetSocketsIncreaseAttributes());
        sum += baseStats * bonus.GetIncreaseStatsRate();
        sum += baseStats * piece.GetSocketsIncreaseStatsRate();
        sum += GetStatsFromAttributes(ShareOf(baseAttributes, bonus.GetIncreaseAttributesRate()));
        sum += GetStatsFromAttributes(ShareOf(baseAttributes, piece.GetSocketsIncreaseAttributesRate()));
    });
    return sum;
}

CharacterStats GetBuffStats(const ICharacterData& data, const CharacterStats& baseStats,
                            const AttributeAmounts& baseAttributes) {
    return SumBuffStats(data, baseStats, baseAttributes);
}

CharacterStats GetPassiveSkillStats(const SkillLevels& skills, const CharacterStats& baseStats,
                                    const AttributeAmounts& baseAttributes) {
    return SumBuffStats(skills, baseStats, baseAttributes);
}

CharacterStats GetPassiveSkillStats(const ICharacterData& data, const CharacterStats& baseStats,
                                    const AttributeAmounts& baseAttributes) {
    return GetPassiveSkillStats(GetSkills(data, true), baseStats, baseAttributes);
}

// Skills count here whenever the map is given, while GetAttributes drops them when both flags are
// off.
CharacterStats GetStats(const ICharacterData& data, bool sumWithEquipments, bool sumWithBuffs,
                        const SkillLevels* skills) {
    const CharacterStats baseStats = GetCharacterStats(data);
    const AttributeAmounts baseAttributes = GetCharacterAttributes(data);
    CharacterStats sum = baseStats;
    if (sumWithEquipments)
        sum += GetEquipmentStats(data, baseStats, baseAttributes);
    if (sumWithBuffs)
        sum += GetBuffStats(data, baseStats, baseAttributes);
    if (skills)
        sum += GetPassiveSkillStats(*skills, baseStats, baseAttributes);
    return sum;
}

// Counts the pieces of each set, then applies the effects they unlock. With `combine`, counts
// already in `bonus.equipmentSets` are carried on, so pass a bonus in which no sets have been
// counted yet.
void GetEquipmentSetBonus(const ICharacterData& data, CharacterTotals& bonus, bool combine) {
    if (!combine)
        bonus.Clear();
    ForEachPiece(data, [&](const CharacterItem& piece) {
        const IEquipmentItem* equipment = piece.GetEquipmentItem();
        // The first piece counts as 0, so the count is the number of pieces beyond it. Three
        // pieces give 2 and unlock `effects[0]` and `effects[1]`; a single piece unlocks nothing.
        if (EquipmentSet* set = equipment ? equipment->GetEquipmentSet() : nullptr)
            bonus.equipmentSets.insert_or_assign(set, ValueOr(bonus.equipmentSets, set, -1) + 1);
    });
    if (bonus.equipmentSets.empty())
        return;
    const CharacterStats baseStats = GetCharacterStats(data);
    const AttributeAmounts baseAttributes = GetCharacterAttributes(data);
    // AddSetEffect writes to `bonus` while this loop walks `bonus.equipmentSets`, so it must leave
    // that map alone.
    for (const auto& [set, effectCount] : bonus.equipmentSets) {
        // Effects add up rather than replace each other. The minimum keeps the index inside the
        // list: five pieces of a set with two effects count 4 but apply 2.
        for (int index = 0; index < std::min(effectCount, Count(set->effects)); ++index)
            AddSetEffect(set->effects[index], baseStats, baseAttributes, bonus);
    }
}

void GetAllStats(const ICharacterData& data, CharacterTotals& result, bool combine) {
    if (!combine)
        result.Clear();
    // Skills come first, because the passive ones feed the attributes on the next line.
    CombineSkills(result.skills, GetSkills(data, true));
    CombineAttributes(result.attributes, GetAttributes(data, true, true, &result.skills));
    // Passes true so that the skills and attributes gathered above aren't cleared. Set bonuses go
    // in before the cap, so they count towards it, and their skills and attributes reach the
    // element totals below.
    GetEquipmentSetBonus(data, result, true);
    // A `maxAmount` of 0 or less means no cap. With a maximum of 100, a total of 130 becomes 100
    // and one of 70 stays.
    for (auto entry = result.attributes.begin(); entry != result.attributes.end(); ++entry) {
        if (entry.key()->maxAmount > 0)
            entry.value() = std::min(entry.value(), static_cast<float>(entry.key()->maxAmount));
    }
    // `result` already holds what the sets give, and these calls add the other layers to it. They
    // read the capped attributes, so the cap has to stay above them.
    CombineResistances(result.resistances, GetResistances(data, true, true, &result.attributes, &result.skills));
    CombineArmors(result.armors, GetArmors(data, true, true, &result.attributes, &result.skills));
    CombineDamages(result.damages, GetIncreaseDamages(data, true, true, &result.attributes, &result.skills));
    // Each stats layer already holds what its attributes give, so `result.attributes` isn't passed
    // in.
    result.stats += GetStats(data, true, true, &result.skills);
}

} // namespace CharacterDataExtensions
} // namespace Orvane
