/*
 * Packs one launch into the record that peers exchange, and finds the skill again from its id on
 * the receiving side.
 */
#include "combat/actions/SimulateActionTriggerData.h"

#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

SimulateActionTriggerData SimulateActionTriggerData::Of(const DamageLaunch& launch) {
    SimulateActionTriggerData data{
        .simulateSeed = launch.simulateSeed, .triggerIndex = launch.triggerIndex, .aimPosition = launch.aimPosition};
    if (launch.isLeftHand)
        data.state |= SimulateActionTriggerState::IsLeftHand;
    // Transfer sends the target, skill id and level only under this flag, so the flag has to be
    // set together with them.
    if (launch.skill) {
        data.state |= SimulateActionTriggerState::IsSkill;
        data.targetObjectId = launch.targetObjectId;
        data.skillDataId = launch.skill->DataId();
        data.skillLevel = launch.skillLevel;
    }
    return data;
}

BaseSkill* SimulateActionTriggerData::GetSkill() const {
    return IsSkill() ? ValueOr(GameInstance::Skills, skillDataId) : nullptr;
}

} // namespace Orvane
