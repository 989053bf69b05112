#pragma once

#include "core/values/Incremental.h"
#include "core/values/MinMax.h"
#include "gamedata/Forward.h"

// The small records that pair a definition with an amount. An "incremental" one grows with a level.
// GameDataHelpers adds them up into the totals below.

namespace Orvane {

using AttributeAmounts = OrderedMap<Attribute*, float>;
/// Resistances, armours or rates, by element.
using ElementAmounts = OrderedMap<DamageElement*, float>;
using DamageAmounts = OrderedMap<DamageElement*, MinMaxFloat>;
using SkillLevels = OrderedMap<BaseSkill*, int32_t>;
using ItemAmounts = OrderedMap<BaseItem*, int32_t>;
using AmmoTypeAmounts = OrderedMap<AmmoType*, int32_t>;
using CurrencyAmounts = OrderedMap<Currency*, int32_t>;

/// The damage of one element.
using ElementDamage = std::pair<DamageElement*, MinMaxFloat>;

/// Points of an attribute.
struct AttributeAmount {
    Attribute* attribute = nullptr;
    float amount = 0;

    static void Describe(TypeBuilder<AttributeAmount>& type);
    Attribute* Definition() const { return attribute; }
};

/// Points of an attribute, by level.
struct AttributeIncremental {
    Attribute* attribute = nullptr;
    IncrementalFloat amount;

    static void Describe(TypeBuilder<AttributeIncremental>& type);
    Attribute* Definition() const { return attribute; }
};

/// The damage that each point of an attribute adds.
struct DamageEffectivenessAttribute {
    Attribute* attribute = nullptr;
    float effectiveness = 0;

    static void Describe(TypeBuilder<DamageEffectivenessAttribute>& type);
    Attribute* Definition() const { return attribute; }
};

/// The share of an element's damage that is resisted.
struct ResistanceAmount {
    DamageElement* damageElement = nullptr;
    float amount = 0;

    static void Describe(TypeBuilder<ResistanceAmount>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// A resistance, by level.
struct ResistanceIncremental {
    DamageElement* damageElement = nullptr;
    IncrementalFloat amount;

    static void Describe(TypeBuilder<ResistanceIncremental>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// Armour against an element.
struct ArmorAmount {
    DamageElement* damageElement = nullptr;
    float amount = 0;

    static void Describe(TypeBuilder<ArmorAmount>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// Armour against an element, by level.
struct ArmorIncremental {
    DamageElement* damageElement = nullptr;
    IncrementalFloat amount;

    static void Describe(TypeBuilder<ArmorIncremental>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// A range of damage of an element.
struct DamageAmount {
    DamageElement* damageElement = nullptr;
    MinMaxFloat amount;

    static void Describe(TypeBuilder<DamageAmount>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// A range of damage of an element, by level.
struct DamageIncremental {
    DamageElement* damageElement = nullptr;
    IncrementalMinMaxFloat amount;

    static void Describe(TypeBuilder<DamageIncremental>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// The share of the weapon's damage that is dealt again as an element.
struct DamageInflictionAmount {
    DamageElement* damageElement = nullptr;
    float rate = 0;

    static void Describe(TypeBuilder<DamageInflictionAmount>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// An infliction, by level.
struct DamageInflictionIncremental {
    DamageElement* damageElement = nullptr;
    IncrementalFloat rate;

    static void Describe(TypeBuilder<DamageInflictionIncremental>& type);
    DamageElement* Definition() const { return damageElement; }
};

/// A sum of a currency.
struct CurrencyAmount {
    Currency* currency = nullptr;
    int32_t amount = 0;

    static void Describe(TypeBuilder<CurrencyAmount>& type);
    Currency* Definition() const { return currency; }
};

/// Units of an item.
struct ItemAmount {
    BaseItem* item = nullptr;
    int32_t amount = 0;

    static void Describe(TypeBuilder<ItemAmount>& type);
    BaseItem* Definition() const { return item; }
};

/// Rounds of a kind of ammunition.
struct AmmoTypeAmount {
    AmmoType* ammoType = nullptr;
    int32_t amount = 0;

    static void Describe(TypeBuilder<AmmoTypeAmount>& type);
    AmmoType* Definition() const { return ammoType; }
};

/// Levels of a skill.
struct SkillLevel {
    BaseSkill* skill = nullptr;
    int32_t level = 0;

    static void Describe(TypeBuilder<SkillLevel>& type);
    BaseSkill* Definition() const { return skill; }
};

/// Levels of a skill, by the level of whatever grants them.
struct SkillIncremental {
    BaseSkill* skill = nullptr;
    IncrementalInt level;

    static void Describe(TypeBuilder<SkillIncremental>& type);
    BaseSkill* Definition() const { return skill; }
};

} // namespace Orvane
