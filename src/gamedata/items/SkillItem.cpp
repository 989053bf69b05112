/*
 * Lets an item stand in for its skill while aiming: each aiming question goes to usingSkill. The
 * skill pointer may be null, and then the item has no aim controls and is not channeled.
 */
#include "gamedata/items/SkillItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

void SkillItem::Describe(TypeBuilder<SkillItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("usingSkill", &SkillItem::usingSkill);
    type.Field("usingSkillLevel", &SkillItem::usingSkillLevel);
}

bool SkillItem::HasCustomAimControls() const {
    return usingSkill && usingSkill->HasCustomAimControls();
}

// Aims at the item's fixed usingSkillLevel; the `level` passed in has no influence. Without a
// skill the result is a default AimPosition.
AimPosition SkillItem::UpdateAimControls(Vector2 aimAxes, int level) {
    return usingSkill ? usingSkill->UpdateAimControls(aimAxes, usingSkillLevel) : AimPosition();
}

void SkillItem::FinishAimControls(bool isCancel) {
    if (usingSkill)
        usingSkill->FinishAimControls(isCancel);
}

bool SkillItem::IsChanneledAbility() const {
    return usingSkill && usingSkill->IsChanneledAbility();
}

void SkillItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    GameInstance::AddSkills(usingSkill);
}

} // namespace Orvane
