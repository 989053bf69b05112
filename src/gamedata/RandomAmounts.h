#pragma once

#include "gamedata/Amounts.h"

// The entries of an item's random bonus. Every peer rolls them from the item's seed, so the number and the order of
// the draws are part of the save format: one for Apply and then, if it applies, those of GetRandomedAmount.

namespace Orvane {

/// One draw: whether an entry with this chance applies.
bool RollApplyRate(float applyRate, SubtractiveRandom& random);

/// A chance of some points of an attribute.
struct AttributeRandomAmount {
    Attribute* attribute = nullptr;
    float minAmount = 0;
    float maxAmount = 0;
    float applyRate = 0;

    static void Describe(TypeBuilder<AttributeRandomAmount>& type);
    Attribute* Definition() const { return attribute; }
    bool Apply(SubtractiveRandom& random) const { return RollApplyRate(applyRate, random); }
    AttributeAmount GetRandomedAmount(SubtractiveRandom& random) const;
};

/// A chance of some resistance.
struct ResistanceRandomAmount {
    DamageElement* damageElement = nullptr;
    float minAmount = 0;
    float maxAmount = 0;
    float applyRate = 0;

    static void Describe(TypeBuilder<ResistanceRandomAmount>& type);
    DamageElement* Definition() const { return damageElement; }
    bool Apply(SubtractiveRandom& random) const { return RollApplyRate(applyRate, random); }
    ResistanceAmount GetRandomedAmount(SubtractiveRandom& random) const;
};

/// A chance of some armour.
struct ArmorRandomAmount {
    DamageElement* damageElement = nullptr;
    float minAmount = 0;
    float maxAmount = 0;
    float applyRate = 0;

    static void Describe(TypeBuilder<ArmorRandomAmount>& type);
    DamageElement* Definition() const { return damageElement; }
    bool Apply(SubtractiveRandom& random) const { return RollApplyRate(applyRate, random); }
    ArmorAmount GetRandomedAmount(SubtractiveRandom& random) const;
};

/// A chance of a range of damage, each of whose ends is drawn from a range of its own.
struct DamageRandomAmount {
    DamageElement* damageElement = nullptr;
    MinMaxFloat minAmount;
    MinMaxFloat maxAmount;
    float applyRate = 0;

    static void Describe(TypeBuilder<DamageRandomAmount>& type);
    DamageElement* Definition() const { return damageElement; }
    bool Apply(SubtractiveRandom& random) const { return RollApplyRate(applyRate, random); }
    DamageAmount GetRandomedAmount(SubtractiveRandom& random) const;
};

/// A chance of some levels of a skill.
struct SkillRandomLevel {
    BaseSkill* skill = nullptr;
    int32_t minLevel = 0;
    /// Never drawn itself.
    int32_t maxLevel = 0;
    float applyRate = 0;

    static void Describe(TypeBuilder<SkillRandomLevel>& type);
    BaseSkill* Definition() const { return skill; }
    bool Apply(SubtractiveRandom& random) const { return RollApplyRate(applyRate, random); }
    SkillLevel GetRandomedAmount(SubtractiveRandom& random) const;
};

} // namespace Orvane
