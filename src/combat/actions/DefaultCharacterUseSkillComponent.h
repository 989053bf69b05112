#pragma once

#include "combat/actions/BaseLaunchingActionComponent.h"

namespace Orvane {

/// A use of a skill, or an interruption of one, that is waiting to be sent.
struct UseSkillState {
    /// The other fields then say nothing.
    bool isInterrupted = false;
    int32_t simulateSeed = 0;
    /// Only on the client: the server passes the use of an item on as that of its skill.
    bool useItem = false;
    int32_t itemIndex = 0;
    std::optional<int32_t> itemDataId;
    BaseSkill* skill = nullptr;
    int32_t skillLevel = 0;
    bool isLeftHand = false;
    uint32_t targetObjectId = 0;
    AimPosition aimPosition;
};

/// The standard use of a skill: its cost and cooldown, the cast, and the skill's effect at each trigger.
class DefaultCharacterUseSkillComponent : public BaseLaunchingActionComponent, public ICharacterUseSkillComponent {
public:
    void EntityUpdate() override;

    BaseSkill* UsingSkill() const override { return _usingSkill; }
    int32_t UsingSkillLevel() const override { return _usingSkillLevel; }
    bool IsCastingSkillCanBeInterrupted() const override { return _isCastingSkillCanBeInterrupted; }
    bool IsCastingSkillInterrupted() const override { return _isCastingSkillInterrupted; }
    float CastingSkillDuration() const override { return _castingSkillDuration; }
    float CastingSkillCountDown() const override { return _castingSkillCountDown; }
    bool IsUsingSkill() const override { return _isRunning; }
    double LastUseSkillEndTime() const override { return _endTime; }
    float MoveSpeedRateWhileUsingSkill() const override { return _moveSpeedRate; }
    MovementRestriction MovementRestrictionWhileUsingSkill() const override { return _movementRestriction; }
    float UseSkillTotalDuration() const override { return _totalDuration; }
    void SetUseSkillTotalDuration(float duration) override { _totalDuration = duration; }
    const std::vector<float>& UseSkillTriggerDurations() const override { return _triggerDurations; }
    void SetUseSkillTriggerDurations(std::vector<float> durations) override {
        _triggerDurations = std::move(durations);
    }

    void InterruptCastingSkill() override;
    void CancelSkill() override { CancelLaunches(); }
    void ClearUseSkillStates() override;
    void UseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId, const AimPosition& aimPosition) override;
    void UseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId, const AimPosition& aimPosition) override;

    bool WriteClientUseSkillState(Engine::WireWriter& writer) override;
    bool WriteServerUseSkillState(Engine::WireWriter& writer) override;
    bool WriteClientUseSkillItemState(Engine::WireWriter& writer) override;
    bool WriteServerUseSkillItemState(Engine::WireWriter& writer) override { return false; }
    bool WriteClientUseSkillInterruptedState(Engine::WireWriter& writer) override {
        return TakeInterruption(_clientState);
    }
    bool WriteServerUseSkillInterruptedState(Engine::WireWriter& writer) override {
        return TakeInterruption(_serverState);
    }
    void ReadClientUseSkillStateAtServer(Engine::WireReader& reader) override;
    void ReadServerUseSkillStateAtClient(Engine::WireReader& reader) override;
    void ReadClientUseSkillItemStateAtServer(Engine::WireReader& reader) override;
    void ReadServerUseSkillItemStateAtClient(Engine::WireReader& reader) override {}
    void ReadClientUseSkillInterruptedStateAtServer(Engine::WireReader& reader) override;
    void ReadServerUseSkillInterruptedStateAtClient(Engine::WireReader& reader) override;

protected:
    virtual void SetUseSkillActionStates(AnimActionType animActionType, int32_t animActionDataId, BaseSkill* usingSkill,
                                         int32_t usingSkillLevel);
    virtual void ApplySkillUsing(DamageLaunch& use);
    // `request` has the seed, the hand, the target and the aim. These two find the skill and its level.
    void ProceedUseSkillStateAtServer(int32_t dataId, const UseSkillState& request);
    void ProceedUseSkillItemStateAtServer(int itemIndex, const UseSkillState& request);
    void ProceedUseSkillInterruptedState();
    void AddOrUpdateSkillUsage(SkillUsageType type, int32_t dataId, int level);

    void SimulateTrigger(const SimulateActionTriggerData& data) override;
    void ClearActionStates() override { ClearUseSkillStates(); }

private:
    static bool TakeInterruption(std::optional<UseSkillState>& slot);

    // The request with its skill and level, if the character can use that now.
    std::optional<UseSkillState> ResolveSkill(int32_t dataId, UseSkillState request) const;
    std::optional<UseSkillState> ResolveSkillItem(int itemIndex, UseSkillState request, UITextKeys& gameMessage) const;
    void Accept(const UseSkillState& state);
    void InterruptAtServer();

    void StartSkill(const UseSkillState& state);
    void BeginCast(const BaseSkill& skill, int skillLevel);
    /// Applies the triggers of one use. On the server, the first one that is applied takes the item.
    ApplyLaunch MakeApplier(std::optional<int32_t> itemDataId);
    void FireTrigger(DamageLaunch use, bool isWeaponAnimation, const ApplyLaunch& apply);

    std::optional<UseSkillState> _clientState;
    std::optional<UseSkillState> _serverState;
    BaseSkill* _usingSkill = nullptr;
    int32_t _usingSkillLevel = 0;
    bool _isCastingSkillCanBeInterrupted = false;
    bool _isCastingSkillInterrupted = false;
    float _castingSkillDuration = 0;
    float _castingSkillCountDown = 0;
};

} // namespace Orvane
