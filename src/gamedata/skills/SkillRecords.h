#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// What a skill is for.
enum class SkillType : uint8_t { Active, Passive, CraftItem };

/// Whose harvest damage and yields a skill's hits use.
enum class HarvestType : uint8_t { None, BasedOnWeapon, BasedOnSkill };

/// Whose ammunition a skill uses up.
enum class RequireAmmoType : uint8_t { None, BasedOnWeapon, BasedOnSkill };

/// The part of a skill's requirement that does not grow with its level.
struct SkillPrerequisites {
    /// The level cannot be learned at all.
    bool disallow = false;
    std::vector<AttributeAmount> attributeAmounts;
    std::vector<SkillLevel> skillLevels;
    std::vector<CurrencyAmount> currencyAmounts;
    std::vector<ItemAmount> itemAmounts;

    static void Describe(TypeBuilder<SkillPrerequisites>& type);
};

/// What learning a skill takes, as a formula for all its levels.
struct SkillRequirement : SkillPrerequisites {
    IncrementalInt characterLevel;
    IncrementalFloat skillPoint{.baseAmount = 1};
    IncrementalInt gold;

    static void Describe(TypeBuilder<SkillRequirement>& type);
};

/// What learning one level of a skill takes.
struct SkillRequirementEntry : SkillPrerequisites {
    int32_t characterLevel = 0;
    float skillPoint = 0;
    int32_t gold = 0;

    static void Describe(TypeBuilder<SkillRequirementEntry>& type);
};

/// The monsters that a skill summons, by its level.
struct SkillSummon {
    BaseMonsterCharacterEntity* monsterEntity = nullptr;
    IncrementalFloat duration;
    IncrementalInt amountEachTime;
    /// Beyond this many, the oldest are dismissed.
    IncrementalInt maxStack;
    IncrementalInt level;

    static const SkillSummon Empty;

    static void Describe(TypeBuilder<SkillSummon>& type);
};

inline const SkillSummon SkillSummon::Empty;

/// The vehicle on which a skill seats its user.
struct SkillMount {
    VehicleEntity* mountEntity = nullptr;

    static const SkillMount Empty;

    static void Describe(TypeBuilder<SkillMount>& type);
};

inline constexpr SkillMount SkillMount::Empty;

} // namespace Orvane
