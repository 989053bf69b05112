/*
 * Registers the fields of the skill records with a TypeBuilder, each under a string equal to the
 * name of its member. The two requirement records first take in the fields of SkillPrerequisites
 * as a base, so the shared ones are described once. The strings do not follow a member that is
 * renamed; they have to be changed by hand.
 */
#include "gamedata/skills/SkillRecords.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

void SkillPrerequisites::Describe(TypeBuilder<SkillPrerequisites>& type) {
    type.Field("disallow", &SkillPrerequisites::disallow);
    type.Field("attributeAmounts", &SkillPrerequisites::attributeAmounts);
    type.Field("skillLevels", &SkillPrerequisites::skillLevels);
    type.Field("currencyAmounts", &SkillPrerequisites::currencyAmounts);
    type.Field("itemAmounts", &SkillPrerequisites::itemAmounts);
}

void SkillRequirement::Describe(TypeBuilder<SkillRequirement>& type) {
    type.Base<SkillPrerequisites>();
    type.Field("characterLevel", &SkillRequirement::characterLevel);
    type.Field("skillPoint", &SkillRequirement::skillPoint);
    type.Field("gold", &SkillRequirement::gold);
}

// Uses the same three names as SkillRequirement, but binds plain numbers for a single level where
// that one binds Incremental formulas.
void SkillRequirementEntry::Describe(TypeBuilder<SkillRequirementEntry>& type) {
    type.Base<SkillPrerequisites>();
    type.Field("characterLevel", &SkillRequirementEntry::characterLevel);
    type.Field("skillPoint", &SkillRequirementEntry::skillPoint);
    type.Field("gold", &SkillRequirementEntry::gold);
}

void SkillSummon::Describe(TypeBuilder<SkillSummon>& type) {
    type.Field("monsterEntity", &SkillSummon::monsterEntity);
    type.Field("duration", &SkillSummon::duration);
    type.Field("amountEachTime", &SkillSummon::amountEachTime);
    type.Field("maxStack", &SkillSummon::maxStack);
    type.Field("level", &SkillSummon::level);
}

void SkillMount::Describe(TypeBuilder<SkillMount>& type) {
    type.Field("mountEntity", &SkillMount::mountEntity);
}

} // namespace Orvane
