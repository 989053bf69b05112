#pragma once

#include "gamedata/damage/DamageLaunch.h"

namespace Orvane {

/// What a SimulateActionTriggerData is about.
enum class SimulateActionTriggerState : uint8_t { None = 0, IsLeftHand = 1, IsSkill = 2 };
ORVANE_FLAGS(SimulateActionTriggerState)

/// One trigger of an attack or a skill, which the peer that controls a character tells to all the others.
struct SimulateActionTriggerData : Engine::WireRecord<SimulateActionTriggerData> {
    SimulateActionTriggerState state = SimulateActionTriggerState::None;
    int32_t simulateSeed = 0;
    uint8_t triggerIndex = 0;
    // Only a skill has these three.
    uint32_t targetObjectId = 0;
    int32_t skillDataId = 0;
    int32_t skillLevel = 0;
    AimPosition aimPosition;

    static SimulateActionTriggerData Of(const DamageLaunch& launch);

    bool IsLeftHand() const { return HasFlag(state, SimulateActionTriggerState::IsLeftHand); }
    bool IsSkill() const { return HasFlag(state, SimulateActionTriggerState::IsSkill); }
    /// Null for an attack, and for a skill that is not registered.
    BaseSkill* GetSkill() const;

    void Transfer(auto& wire) {
        wire.Values(state, simulateSeed, triggerIndex);
        if (IsSkill())
            wire.Values(targetObjectId, skillDataId, skillLevel);
        wire.Record(aimPosition);
    }
};

/// For an add-on's own action: how far it has come through its triggers.
struct SimulatingActionTriggerHistory {
    int32_t triggeredIndex = 0;
    int32_t triggerLength = 0;

    explicit SimulatingActionTriggerHistory(int32_t length) : triggerLength(length) {}
};

} // namespace Orvane
