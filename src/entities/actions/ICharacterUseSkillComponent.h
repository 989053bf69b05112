/*
 * Sets out what using a skill must offer, with no state or logic of its own. A use starts either
 * from a skill's data id or from an item's index, and each way has its own writers and readers, as
 * does an interruption. The queries for casting, duration and movement limits are the same for
 * both ways.
 */
#pragma once

#include "gamedata/AimPosition.h"
#include "gamedata/Forward.h"
#include "gamedata/Restrictions.h"

namespace Orvane {

/// A character's use of a skill, learned or from an item. See ICharacterAttackComponent for what all actions share.
class ICharacterUseSkillComponent {
public:
    virtual ~ICharacterUseSkillComponent() = default;

    virtual BaseSkill* UsingSkill() const = 0;
    virtual int32_t UsingSkillLevel() const = 0;
    // This asks whether the cast allows an interruption, and the next whether one has happened.
    virtual bool IsCastingSkillCanBeInterrupted() const = 0;
    virtual bool IsCastingSkillInterrupted() const = 0;
    virtual float CastingSkillDuration() const = 0;
    virtual float CastingSkillCountDown() const = 0;
    virtual bool IsUsingSkill() const = 0;
    virtual double LastUseSkillEndTime() const = 0;
    virtual float MoveSpeedRateWhileUsingSkill() const = 0;
    virtual MovementRestriction MovementRestrictionWhileUsingSkill() const = 0;
    virtual float UseSkillTotalDuration() const = 0;
    virtual void SetUseSkillTotalDuration(float duration) = 0;
    virtual const std::vector<float>& UseSkillTriggerDurations() const = 0;
    // As with a reload, the list is taken by value and can be moved in, while the getter only
    // lends a reference.
    virtual void SetUseSkillTriggerDurations(std::vector<float> durations) = 0;

    /// On a client, asks the server to stop the skill. On the server, stops one that allows it.
    virtual void InterruptCastingSkill() = 0;
    virtual void CancelSkill() = 0;
    virtual void ClearUseSkillStates() = 0;
    // The target is given as an object id and not a pointer, so it can be sent to another peer as
    // a plain number.
    virtual void UseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId, const AimPosition& aimPosition) = 0;
    virtual void UseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId,
                              const AimPosition& aimPosition) = 0;

    // Each writer has one reader on the opposite side: what a client writes is read at the server,
    // and the reverse. Both must agree on the fields and their order.
    virtual bool WriteClientUseSkillState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerUseSkillState(Engine::WireWriter& writer) = 0;
    virtual bool WriteClientUseSkillItemState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerUseSkillItemState(Engine::WireWriter& writer) = 0;
    // An interruption has its own messages, so it can be sent without repeating the skill or its
    // target.
    virtual bool WriteClientUseSkillInterruptedState(Engine::WireWriter& writer) = 0;
    virtual bool WriteServerUseSkillInterruptedState(Engine::WireWriter& writer) = 0;
    virtual void ReadClientUseSkillStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerUseSkillStateAtClient(Engine::WireReader& reader) = 0;
    virtual void ReadClientUseSkillItemStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerUseSkillItemStateAtClient(Engine::WireReader& reader) = 0;
    virtual void ReadClientUseSkillInterruptedStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerUseSkillInterruptedStateAtClient(Engine::WireReader& reader) = 0;
};

} // namespace Orvane
